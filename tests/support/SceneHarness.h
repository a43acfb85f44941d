#pragma once
// A small fixture world for tests: resets the engine, keeps save data in
// memory, and steps frames deterministically at a fixed frame time.
#include <functional>
#include <string>

#include "engine/core/World.h"

namespace testing_support {

class SceneHarness {
public:
    // frameTime: seconds per frame (1/60 by default).
    explicit SceneHarness(float frameTime = 1.f / 60.f);
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    engine::World& world() { return engine::World::Get(); }
    // Builds objects into the active scene; their callbacks run at the end.
    void Build(const std::function<void()>& builder);
    engine::GameObject* Create(const std::string& name, engine::GameObject* parent = nullptr);

    void Step(int frames = 1);
    // Steps until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    // Steps until pred() holds (at most maxFrames); returns whether it did.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 100000);

    float frameTime() const { return frameTime_; }

private:
    float frameTime_;
};

}  // namespace testing_support
