// The menu as a player sees it: the scene drawn in a real (virtual) window at
// a phone-shaped 1600 x 720, checked on its pixels. Set TR_KEEP_SHOTS to a
// folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/PrefKeys.h"
#include "scenes/SceneList.h"
#include "support/PictureTest.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

// Draws the menu in a 1600 x 720 window and judges it by sampling colours at the centres of named
// objects. Each test writes the preferences that decide which dialogs appear, opens the menu,
// presses buttons on the way to a panel and draws it. Colours are compared with wide margins or
// against each other, so small changes in shading do not matter. A picture shows the moment it was
// drawn, so every new state needs steps and then another drawing.
class MenuPicture : public testing_support::PictureTest<1600, 720> {
protected:
    void SetUp() override {
        // The override replaces the base version, so that one has to be called for its own
        // preparation to happen.
        PictureTest::SetUp();
        Resources::SetRoot(TR_ASSETS_DIR);
    }
    void OpenMenu() {
        scenes::RegisterAll();
        SceneManager::LoadScene(scenes::kMenuScene);
        World::Get().SwitchSceneNow();
        h.StepSeconds(3.2f);  // past the opening loading panel
    }
    testing_support::SceneHarness h;
};

TEST_F(MenuPicture, FirstLaunchShowsTheConsentDialogOverTheMenu) {
    // No preference is written first, which is what makes this a first launch with the consent
    // dialog up.
    OpenMenu();
    const Bitmap img = Draw("menu_first_launch.png");
    const Rgba accept = CentreOf(img, "Canvas/PrivacyDialog/Box/AcceptButton");
    // Orange has far more red than blue; the margin of 80 leaves room for shading while a grey or
    // blue pixel fails.
    EXPECT_GT(accept.r, accept.b + 80) << "the orange accept button";
    const Rgba body = CentreOf(img, "Canvas/PrivacyDialog/Box");
    EXPECT_LT(body.r, 80) << "the dark dialog box";
}

TEST_F(MenuPicture, MainPanelAndGarageAreDrawn) {
    // With consent, name and first launch already recorded, those dialogs stay away from the panel
    // to be drawn.
    PrefStore::SetInt(game::keys::PolicyCheckDB, 1);
    PrefStore::SetInt(game::keys::SetPlayerName, 1);
    PrefStore::SetInt(game::keys::FTime, 1);
    OpenMenu();
    if (GameObject* reward = GameObject::Find("Canvas/DailyRewradPanel")) reward->SetActive(false);
    Bitmap img = Draw("menu_main.png");
    const Rgba play = CentreOf(img, "Canvas/MenuPanel/PlayButton");
    EXPECT_GT(play.r, play.b + 80) << "the orange play button";
    // Press is called on the button itself, without a pointer, so this checks the drawing and not
    // whether the button can be reached.
    GameObject::Find("Canvas/MenuPanel/GarageButton")->GetComponent<Button>()->Press();
    h.StepSeconds(1.5f);
    img = Draw("menu_garage.png");
    const Rgba select = CentreOf(img, "Canvas/BoatSelectionPanel/BoatSelectBtn");
    EXPECT_GT(select.r, select.b + 80) << "the orange select button";
    GameObject* boat = GameObject::Find("Showcase/Boat_1");
    ASSERT_NE(boat, nullptr);
    // The garage opens on boat 1, which is not for sale, so no buy button may be found.
    EXPECT_FALSE(GameObject::Find("Canvas/BoatSelectionPanel/BoatBuyBtn"));
}

TEST_F(MenuPicture, LevelPanelDrawsLocksAndSettingsInJapanese) {
    PrefStore::SetInt(game::keys::PolicyCheckDB, 1);
    PrefStore::SetInt(game::keys::SetPlayerName, 1);
    PrefStore::SetInt(game::keys::FTime, 1);
    // Language 6 is Japanese, as the settings title checked further down confirms. It is stored
    // before the menu opens so that the labels start out in it.
    PrefStore::SetInt(game::keys::LanguageSet, 6);
    OpenMenu();
    if (GameObject* reward = GameObject::Find("Canvas/DailyRewradPanel")) reward->SetActive(false);
    for (const char* path : {"Canvas/MenuPanel/PlayButton", "Canvas/RaceModesPanel/CircuitButton",
                             "Canvas/RaceRulesPanel/NextButton", "Canvas/RaceDifficultyPanel/EasyButton"}) {
        // The order matters: each press opens the panel holding the next button, and the step lets
        // the change take hold before the next one is looked up.
        GameObject::Find(path)->GetComponent<Button>()->Press();
        h.Step(1);
    }
    Bitmap img = Draw("menu_levels_ja.png");
    const Rgba open = CentreOf(img, "Canvas/EasyRaceSelectionPanel/Level1");
    const Rgba locked = CentreOf(img, "Canvas/EasyRaceSelectionPanel/Level2/Lock");
    // Compares one colour channel between the open level's centre and the spot where level 2 has
    // its lock.
    EXPECT_NE(open.r, locked.r) << "the lock icon covers level 2";
    GameObject::Find("Canvas/EasyRaceSelectionPanel/BackButton")->GetComponent<Button>()->Press();
    h.Step(1);
    auto* menu = FindObjectOfType<game::MainMenuTiderunnerz>();
    // Walks back through the panels in the reverse of the order they were opened, so that the main
    // menu is showing before the settings are asked for.
    menu->RaceDifficultyBack_Click();
    menu->RaceRulesBack_Click();
    menu->RaceTypeBack_Click();
    menu->Option_Click();
    h.Step(1);
    img = Draw("menu_settings_ja.png");
    // Checks the string and not the pixels, so it proves the language and leaves the look to the
    // colour checks.
    EXPECT_EQ(GameObject::Find("Canvas/OptionPanel/Title")->GetComponent<Text>()->text(), "設定");
    const Rgba steering = CentreOf(img, "Canvas/OptionPanel/steering_btn");
    EXPECT_GT(steering.r, steering.b + 80) << "the chosen control mode is marked";
}

TEST_F(MenuPicture, PaintSwatchesShowTheirPaintsAndTheDailyTilesAreDrawn) {
    // The first-launch entry is left out on purpose here, unlike in the tests above, because it
    // would keep the daily reward from coming up.
    PrefStore::SetInt(game::keys::PolicyCheckDB, 1);
    PrefStore::SetInt(game::keys::SetPlayerName, 1);
    OpenMenu();  // a first launch: the daily reward is up
    Bitmap img = Draw("menu_daily_reward.png");
    const Rgba frame = CentreOf(img, "Canvas/DailyRewradPanel/Box/Tiles/Selector/Left");
    const Rgba offered = CentreOf(img, "Canvas/DailyRewradPanel/Box/Tiles/Day1");
    const Rgba other = CentreOf(img, "Canvas/DailyRewradPanel/Box/Tiles/Day2");
    // Red and green are added, up to 510 in all, so a bright frame of 255 + 200 = 455 clears a
    // tile of 60 + 90 = 150 by more than the 200 asked for.
    EXPECT_GT(frame.r + frame.g, other.r + other.g + 200) << "a bright frame marks day 1";
    // The tile on offer stays as clear as the others (a wash over it reads as disabled).
    EXPECT_NEAR(offered.r, other.r, 12);
    EXPECT_NEAR(offered.g, other.g, 12);
    EXPECT_NEAR(offered.b, other.b, 12);
    // The reward panel is closed first, since it lies over the menu and would be in the next
    // picture.
    GameObject::Find("Canvas/DailyRewradPanel/Box/LaterButton")->GetComponent<Button>()->Press();
    GameObject::Find("Canvas/MenuPanel/GarageButton")->GetComponent<Button>()->Press();
    h.Step(1);
    GameObject::Find("Canvas/BoatSelectionPanel/BoatModifyBtn")->GetComponent<Button>()->Press();
    h.StepSeconds(1.f);
    img = Draw("menu_paint.png");
    auto* menu = FindObjectOfType<game::MainMenuTiderunnerz>();
    for (int k = 0; k < 4; ++k) {
        const std::string path =
            "Canvas/BoatSelectionPanel/PaintPanels/PaintControls/PaintPanel1/Swatch" + std::to_string(k);
        const Rgba c = CentreOf(img, path.c_str());
        // Swatches count from 0 and paints from 1, so swatch 2 shows paint 3. Material colours run
        // from 0 to 1 and are scaled to pixel values: 0.5 becomes 127.5 and accepts 88 to 167.
        const Vector4 want = menu->MaterialOf(1, k + 1)->color * 255.f;
        if (k == 0) continue;  // under the selector frame
        EXPECT_NEAR(c.r, want.r, 40) << path;
        EXPECT_NEAR(c.g, want.g, 40) << path;
        EXPECT_NEAR(c.b, want.b, 40) << path;
    }
}

}  // namespace
