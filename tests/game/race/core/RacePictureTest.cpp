// A race as the player sees it: level 1 drawn in a real (virtual) window,
// checked on its pixels. Set TR_KEEP_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/RaceManager.h"
#include "game/race/Statistics.h"
#include "game/state/PrefKeys.h"
#include "scenes/SceneList.h"
#include "support/PictureTest.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

// Drives the race scene to a chosen moment, draws it into a bitmap and judges the picture by the
// colours of a few spots, not against a stored image. Each test stores its preferences first, then
// registers the scenes, loads build index 2 and steps the harness until the wanted state is
// reached. Colours are compared by loose limits or by the gap between two channels, so small
// changes in shading do not fail a test.
class RacePicture : public testing_support::PictureTest<1280, 720> {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        Resources::SetRoot(TR_ASSETS_DIR);
    }
    testing_support::SceneHarness h;
};

TEST_F(RacePicture, CountdownOverTheSeaWithTheBoatControls) {
    PrefStore::SetInt(game::keys::AiRacerNoDb, 4);
    PrefStore::SetInt(game::keys::LapNoDb, 2);
    PrefStore::SetString(game::keys::Controls, "buttons");
    scenes::RegisterAll();
    SceneManager::LoadScene(2);
    World::Get().SwitchSceneNow();
    h.Step();
    Text* countdown = GameObject::Find("Canvas/RacePanel/Countdown")->GetComponent<Text>();
    // The picture has to be taken while the 3 stands, or there are no yellow digits to count. The
    // limit of 600 turns a countdown that never begins into a failure instead of an endless loop.
    ASSERT_TRUE(h.StepUntil([&] { return countdown->text() == "3"; }, 600));
    const Bitmap img = Draw("race_countdown.png");
    const int yellow =
        CountIn(img, "Canvas/RacePanel/Countdown", [](Rgba p) { return p.r > 200 && p.g > 160 && p.b < 120; });
    EXPECT_GT(yellow, 100) << "the yellow count";
    const Rgba gas = CentreOf(img, "WavoCanvas/Controller Buttons/Gas");
    EXPECT_GT(gas.g, gas.r + 40) << "the green gas pedal";
    const Rgba sea = img.At(60, kH / 2 + 60);
    EXPECT_GT(sea.b, sea.r + 40) << "the sea beside the boat";
    const Rgba sky = img.At(kW / 2, 10);
    EXPECT_GT(sky.b, sky.r + 40) << "the sky";
}

TEST_F(RacePicture, KnockoutPanelShadesTheRace) {
    PrefStore::SetInt(game::keys::RaceTypeDb, 2);
    PrefStore::SetInt(game::keys::AiRacerNoDb, 3);
    scenes::RegisterAll();
    SceneManager::LoadScene(2);
    World::Get().SwitchSceneNow();
    ASSERT_TRUE(
        h.StepUntil([] { return game::RaceManager::instance && game::RaceManager::instance->raceStarted; }, 1000));
    // The sky beside the course map at the top of the race panel.
    const int skyX = kW / 2 + 250;
    // The same pixel is read before and after the knock-out, so the test needs no fixed sky
    // colour.
    const Rgba before = Draw("race_before_knockout.png").At(skyX, 10);
    game::RaceManager::instance->KnockoutRacer(GameObject::FindWithTag("Player")->GetComponent<game::Statistics>());
    h.Step();
    const Bitmap img = Draw("race_knocked_out.png");
    const Rgba after = img.At(skyX, 10);
    // Blue must fall by more than 40: from 200 to 159 passes, from 200 to 160 does not.
    EXPECT_LT(after.b + 40, before.b) << "the sky is shaded by the knock-out panel";
    const int red = CountIn(img, "Canvas/FailRacePanel/FailTitle", [](Rgba p) { return p.r > 200 && p.g < 120; });
    EXPECT_GT(red, 50) << "the red title";
}

}  // namespace
