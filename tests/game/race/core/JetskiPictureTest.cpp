// The jet ski's HUD as the player sees it in a level 1 race, drawn in a real
// (virtual) window. Set TR_KEEP_SHOTS to a folder to keep the pictures.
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

// Loads the level with the jet ski and the button controls chosen, waits until the race is
// running, and draws one picture of 1280 by 720. The gas pedal is checked by its colour in that
// picture, and the layout by comparing the controls' screen rectangles in pairs. The assets root
// is set in SetUp, before the test body loads the scene.
class JetskiPicture : public testing_support::PictureTest<1280, 720> {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        Resources::SetRoot(TR_ASSETS_DIR);
    }
    testing_support::SceneHarness h;
};

TEST_F(JetskiPicture, DashboardAndTouchControlsOverTheRace) {
    PrefStore::SetInt(game::keys::SelectedBoat, 9);
    PrefStore::SetString(game::keys::PlayerVehicle, "PlayerBoat9");
    PrefStore::SetInt(game::keys::AiRacerNoDb, 3);
    PrefStore::SetInt(game::keys::LapNoDb, 2);
    PrefStore::SetString(game::keys::Controls, "buttons");
    scenes::RegisterAll();
    SceneManager::LoadScene(2);
    World::Get().SwitchSceneNow();
    // The instance is tested first because raceStarted can't be read through a null pointer.
    ASSERT_TRUE(
        h.StepUntil([] { return game::RaceManager::instance && game::RaceManager::instance->raceStarted; }, 1000));
    h.StepSeconds(1.f);
    const Bitmap img = Draw("jetski_buttons.png");
    const Rgba gas = CentreOf(img, "JetskiCanvas/AllTouchControls/Gas");
    EXPECT_GT(gas.g, gas.r + 40) << "the green gas pedal";
    // The controls sit apart: no two of them overlap on screen.
    const char* controls[] = {"JetskiCanvas/AllTouchControls/ButtonsBTns/Left",
                              "JetskiCanvas/AllTouchControls/ButtonsBTns/Right",
                              "JetskiCanvas/AllTouchControls/Gas",
                              "JetskiCanvas/AllTouchControls/Reverse",
                              "JetskiCanvas/AllTouchControls/Brake",
                              "JetskiCanvas/AllTouchControls/Shift",
                              "JetskiCanvas/AllTouchControls/Reset",
                              "JetskiCanvas/SpeedoMeter"};
    for (const char* a : controls)
        for (const char* b : controls) {
            // Both loops walk the same array, so equal pointers mean the same entry, which would
            // overlap itself.
            if (a == b) continue;
            const UiRect ra = RectOf(a), rb = RectOf(b);
            // Two rectangles are apart if one ends before or exactly where the other begins, on
            // either axis. Spans of 100 to 200 and 200 to 300 in x pass, whatever their heights.
            const bool apart = ra.xMax() <= rb.x || rb.xMax() <= ra.x || ra.yMax() <= rb.y || rb.yMax() <= ra.y;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
}

}  // namespace
