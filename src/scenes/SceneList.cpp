/*
 * Fills the engine's scene registry with one builder per build index. Registering only stores the
 * builders; each runs when its scene is built. The menu and the twelve levels set the font
 * preference first, so a language changed in the settings takes effect the next time one of them
 * is built.
 */
#include "scenes/SceneList.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/TextRenderer.h"
#include "game/state/PrefKeys.h"
#include "scenes/BootSceneBuilder.h"
#include "scenes/LegacyMenuSceneBuilder.h"
#include "scenes/LegacyRaceSceneBuilder.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/MenuSceneBuilder.h"
#include "scenes/PlatformWiring.h"

namespace scenes {

using namespace engine;

namespace {
// Han characters take the Japanese forms when the game speaks Japanese.
void ApplyLanguageFonts() { TextRenderer::PreferJapanese(PrefStore::GetInt(game::keys::LanguageSet) == 6); }
}  // namespace

void RegisterAll() {
    WirePlatformServices();
    // Emptying the registry first means a second call does not pile new entries onto old ones.
    SceneManager::ClearRegistry();
    SceneManager::Register(kBootScene, "Boot", BuildBootScene);
    SceneManager::Register(kMenuScene, "Menu", [](Scene& s) {
        ApplyLanguageFonts();
        BuildMenuScene(s);
    });
    for (int level = 1; level <= 12; ++level) {
        // Single digits are padded: level 9 is "Level09" at index 10, level 12 is "Level12" at
        // index 13.
        const std::string name = "Level" + std::string(level < 10 ? "0" : "") + std::to_string(level);
        SceneManager::Register(level + 1, name, [level](Scene& s) {
            ApplyLanguageFonts();
            BuildLevelScene(s, level);
        });
    }
    // The classic races after the twelve levels: their menu, then one scene per race.
    SceneManager::Register(kLegacyMenuScene, kLegacyMenuName, BuildLegacyMenuScene);
    for (const LegacyLevel& l : LegacyLevels())
        SceneManager::Register(LegacyLevelBuildIndex(l), l.scene, [l](Scene& s) { BuildLegacyRaceScene(s, l); });
}

}  // namespace scenes
