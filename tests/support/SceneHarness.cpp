/*
 * Runs the engine's global world for a test. Construction clears the world, clock, random seed and
 * device overrides and attaches an in-memory preference store. The stepping methods all advance
 * the world by the same fixed frame time, so runs don't depend on the wall clock.
 */
#include "support/SceneHarness.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"

namespace testing_support {

using namespace engine;

SceneHarness::SceneHarness(float frameTime) : frameTime_(frameTime) {
    World::Get().Reset();
    Time::Reset();
    Random::InitState(1);
    ActivityIndicator::Reset();
    Application::ResetQuit();
    Device::OverrideMemory(std::nullopt);
    Device::OverridePlatform(std::nullopt);
    Device::OverrideOperatingSystem(std::nullopt);
    Device::OverrideNetwork(std::nullopt);
    Device::OverrideStoreInstalled(std::nullopt);
    PrefStore::OpenInMemory();
    PrefStore::AttachToWorld();
}

SceneHarness::~SceneHarness() {
    // The world is reset first, while the preference store is still attached and open.
    World::Get().Reset();
    PrefStore::DetachFromWorld();
    PrefStore::Close();
    Time::Reset();
}

void SceneHarness::Build(const std::function<void()>& builder) {
    World::Get().BeginBuild();
    builder();
    World::Get().EndBuild();
}

GameObject* SceneHarness::Create(const std::string& name, GameObject* parent) {
    return World::Get().CreateObject(name, parent);
}

void SceneHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) World::Get().Frame(frameTime_);
}

void SceneHarness::StepSeconds(float seconds) {
    // The small tolerance in the loop keeps rounding in the summed time from costing an extra
    // frame.
    const double end = Time::unscaledTime() + seconds;
    while (Time::unscaledTime() < end - 1e-6) World::Get().Frame(frameTime_);
}

// The predicate is tested before each frame and once after the last, so maxFrames 0 tests it
// without stepping.
bool SceneHarness::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        World::Get().Frame(frameTime_);
    }
    return pred();
}

}  // namespace testing_support
