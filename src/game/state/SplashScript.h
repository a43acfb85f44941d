#pragma once
// The boot scene: two splash screens, the device class, and the
// asynchronous load of the main menu.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

class SplashScript : public engine::Component {
public:
    SplashScript();

    engine::Ref<engine::GameObject> CompnaySplash;
    engine::Ref<engine::GameObject> GameSplash;

    void OnCreate() override;
    void OnFirstActive() override;

    void DelaLoadLevelCall();
    engine::Routine Load();
    engine::Routine LoadNewScene();

    // The device class for a memory size in MB: 1, 2, or 0 (no write).
    static int DeviceClassFor(int memoryMb);

private:
    std::shared_ptr<engine::AsyncOperation> loading_;
};

}  // namespace game
