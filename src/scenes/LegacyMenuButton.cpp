/*
 * Puts a button on the given menu panel that loads the classic menu scene when pressed, or logs a
 * warning and adds nothing when the panel is null.
 */
#include "scenes/LegacyMenuButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/menu/LanguageLabel.h"
#include "scenes/LegacyRaceSceneBuilder.h"
#include "scenes/LegacyUi.h"

namespace scenes {

using namespace engine;
using namespace legacy_ui;

void AddLegacyMenuButton(GameObject* menuPanel) {
    if (!menuPanel) {
        Log::Warning("classic races: no main menu panel for the Classic button");
        return;
    }
    // The button's own caption stays empty because the text goes on a separate child, which also
    // carries the translations.
    Button* b = Btn("ClassicButton", menuPanel, "", kBottom, {150.f, 70.f}, {260.f, 66.f});
    b->AddListener(b, [] { SceneManager::LoadScene(kLegacyMenuName); });
    Text* caption = Label("Label", b->gameObject(), "CLASSIC", kMid, {0.f, 0.f}, {248.f, 60.f}, 26.f);
    const std::string texts[8] = {"CLASSIC",   "经典",   "KLASSISCH",  "CLÁSICO",
                                  "CLASSIQUE", "क्लासिक", "クラシック", "CLÁSSICO"};
    caption->gameObject()->AddComponent<game::LanguageLabel>()->SetTexts(texts);
}

}  // namespace scenes
