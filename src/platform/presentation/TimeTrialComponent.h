#pragma once
// A single-boat run against the clock. The time trial starts itself: once
// the boat is in the scene it waits `startDelay` seconds, then calls
// `onStart` (the race releases the boat there).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace platform {

class TimeTrialComponent : public engine::Component {
public:
    float startDelay = 1.f;
    std::function<void()> onStart;

    bool started() const { return started_; }

    void OnFirstActive() override;

private:
    engine::Routine StartSequence();
    bool started_ = false;
};

}  // namespace platform
