#include "scenes/SceneList.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "scenes/BootSceneBuilder.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/MenuSceneBuilder.h"
#include "scenes/PlatformWiring.h"

namespace scenes {

using namespace engine;

void RegisterAll() {
    WirePlatformServices();
    SceneManager::ClearRegistry();
    SceneManager::Register(kBootScene, "Boot", BuildBootScene);
    SceneManager::Register(kMenuScene, "Menu", BuildMenuScene);
    for (int level = 1; level <= 12; ++level) {
        const std::string name = "Level" + std::string(level < 10 ? "0" : "") + std::to_string(level);
        SceneManager::Register(level + 1, name, [level](Scene& s) { BuildLevelScene(s, level); });
    }
}

}  // namespace scenes
