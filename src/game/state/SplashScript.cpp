/*
 * Boots the game in two timed steps. OnFirstActive stores the device class and schedules
 * DelaLoadLevelCall half a second later; that call swaps the splash objects and starts the
 * routines that show the activity indicator and load scene 1. The load handle lives in loading_,
 * so the waiting routine can poll it across frames.
 */
#include "game/state/SplashScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

// Invoke looks the method up by this name, so the string must match the one used in OnFirstActive.
SplashScript::SplashScript() { Bind("DelaLoadLevelCall", &SplashScript::DelaLoadLevelCall); }

// Both limits are inclusive: 1024 MB gives 1, 1536 gives 2 and 2049 gives 0.
int SplashScript::DeviceClassFor(int memoryMb) {
    if (memoryMb <= 1024) return 1;
    if (memoryMb <= 2048) return 2;
    return 0;
}

void SplashScript::OnCreate() {
    Time::SetTimeScale(1.f);
    SetActive(CompnaySplash, true);
    SetActive(GameSplash, false);
}

void SplashScript::OnFirstActive() {
    ReportUnwired(*this, "SplashScript",
                  {Wire::Of("CompnaySplash", CompnaySplash), Wire::Of("GameSplash", GameSplash)});
    Time::SetTimeScale(1.f);
    const int memory = Device::systemMemorySize();
    const int deviceClass = DeviceClassFor(memory);
    Log::Info("boot: company splash; device memory {} MB, device class {}", memory, deviceClass);
    // Class 0 writes nothing, so a value stored earlier under this key stays.
    if (deviceClass != 0) PrefStore::SetInt(keys::LowerDvc, deviceClass);
    Invoke("DelaLoadLevelCall", 0.5f);
}

void SplashScript::DelaLoadLevelCall() {
    SetActive(CompnaySplash, false);
    SetActive(GameSplash, true);
    Log::Info("boot: game splash; loading the menu");
    StartRoutine(Load());
    ActivityIndicator::Start();
    StartRoutine(LoadNewScene());
}

Routine SplashScript::Load() {
    ActivityIndicator::SetStyle(static_cast<int>(ActivityIndicator::Style::Small));
    ActivityIndicator::Start();
    co_await Wait::Seconds(0.f);
}

Routine SplashScript::LoadNewScene() {
    co_await Wait::Seconds(0.f);
    loading_ = SceneManager::LoadSceneAsync(1);
    // Without a handle there is no isDone to poll.
    if (!loading_) co_return;
    co_await Wait::Until([this] { return loading_->isDone; });
}

}  // namespace game
