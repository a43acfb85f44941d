// The level scene's nitro HUD, the boats' flames, stabiliser, paint and
// stunt parts, and the AI boats' spray switched on by the race start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenBlur.h"
#include "engine/ui/Button.h"
#include "game/ai/AIShipTextChange.h"
#include "game/ai/AIStuntControl.h"
#include "game/boat/CarStablizerInAir.h"
#include "game/boat/CheckNosBtn.h"
#include "game/boat/NOSController.h"
#include "game/boat/PlayerTextChange.h"
#include "game/race/RaceManager.h"
#include "game/state/BoatPaints.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/VehicleSettings.h"
#include "scenes/SceneList.h"
#include "support/LoadLevel.h"
#include "support/SceneHarness.h"

namespace nitro_scene_test {

using namespace engine;
using namespace game;

// Loads a level with five racers and two laps and checks how the nitro button, its controller, the
// player's boat and the AI boats are joined up. The constructor resets the shared audio and
// vehicle settings and stores the common preferences; a test adds its own device class, boat or
// paint and only then calls Load, because the level is built from what is stored by then. Tests
// about the spray first wait for raceStarted and count their seconds from there.
class NitroScene : public ::testing::Test {
protected:
    // The harness is a member, so it is already constructed when this body stores the preferences.
    NitroScene() {
        Resources::SetRoot(TR_ASSETS_DIR);
        AudioListener::ResetGlobals();
        platform::VehicleSettings::Reset();
        PrefStore::SetInt(keys::AiRacerNoDb, 5);
        PrefStore::SetInt(keys::LapNoDb, 2);
    }
    ~NitroScene() override { AudioListener::ResetGlobals(); }
    void Load(int level = 1) { testing_support::LoadLevel(harness, level); }
    std::vector<AIStuntControl*> AiBoats() { return FindObjectsOfType<AIStuntControl>(true); }
    GameObject* Player() { return GameObject::FindWithTag("Player"); }

    testing_support::SceneHarness harness;
};

TEST_F(NitroScene, TheHudButtonTheControllerAndTheBoatsParts) {
    Load();
    GameObject* button = GameObject::Find("WavoCanvas/Controller Buttons/NOSBoat");
    ASSERT_NE(button, nullptr) << "the nitro button is shown";
    EXPECT_NE(button->GetComponent<CheckNosBtn>(), nullptr);
    auto* nos = FindObjectOfType<NOSController>();
    ASSERT_NE(nos, nullptr);
    // NOSBtn refers to something one level below the button object, which is why the two are
    // checked apart further down.
    EXPECT_EQ(nos->NOSBtn->transform().parent()->gameObject(), button);
    ASSERT_NE(nos->SpeedBlurr, nullptr);
    EXPECT_NE(nos->SpeedBlurr->GetComponent<ScreenBlur>(), nullptr);
    EXPECT_FALSE(nos->SpeedBlurr->activeSelf());
    // The Button is looked for only after 4.1 seconds of play. It must then be on the outer
    // object, with none on the inner NOSBtn.
    harness.StepSeconds(4.1f);
    EXPECT_NE(button->GetComponent<Button>(), nullptr) << "the click handler where the pointer lands";
    EXPECT_EQ(nos->NOSBtn->GetComponent<Button>(), nullptr);

    GameObject* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<CarStablizerInAir>(), nullptr);
    EXPECT_NE(player->GetComponent<PlayerTextChange>(), nullptr);
    ASSERT_NE(nos->carFlames, nullptr);
    // The flames must hang directly under this player's boat, so that they move with it.
    EXPECT_EQ(nos->carFlames->transform().parent()->gameObject(), player);
    EXPECT_EQ(nos->carFlames->tag, "nos");
    EXPECT_FALSE(nos->carFlames->activeSelf());

    const std::vector<AIStuntControl*> ai = AiBoats();
    // Five racers are stored and one of them is the player, which leaves four.
    ASSERT_EQ(ai.size(), 4u);
    for (AIStuntControl* s : ai) {
        EXPECT_NE(s->GetComponent<AIShipTextChange>(), nullptr);
        // The script must hold the body of its own boat, not that of another.
        EXPECT_EQ(s->AIBoatRig.get(), s->GetComponent<Rigidbody>());
        ASSERT_NE(s->WaterSplashEffect, nullptr);
        EXPECT_FALSE(s->WaterSplashEffect->activeSelf()) << "not before the start";
    }
}

TEST_F(NitroScene, TheSprayComesOnThreeSecondsAfterTheStart) {
    Load();
    // The instance is tested first because the predicate may run before a race manager exists.
    ASSERT_TRUE(harness.StepUntil([] { return RaceManager::instance && RaceManager::instance->raceStarted; }));
    // The two waits bracket the moment: the spray is still off at 2.9 seconds and on at 3.1, so it
    // may come up to a tenth of a second early or late.
    harness.StepSeconds(2.9f);
    for (AIStuntControl* s : AiBoats()) EXPECT_FALSE(s->WaterSplashEffect->activeSelf());
    harness.StepSeconds(0.2f);
    for (AIStuntControl* s : AiBoats()) EXPECT_TRUE(s->WaterSplashEffect->activeSelf());
}

TEST_F(NitroScene, NoSprayOnTheWeakestDevices) {
    // Must come before Load, which builds the boats for the stored class.
    PrefStore::SetInt(keys::LowerDvc, 1);
    Load();
    ASSERT_TRUE(harness.StepUntil([] { return RaceManager::instance && RaceManager::instance->raceStarted; }));
    // Half a second past the time the spray would come on elsewhere, so its absence is not a
    // matter of waiting too briefly.
    harness.StepSeconds(3.5f);
    for (AIStuntControl* s : AiBoats()) {
        // Both the script's reference and the child object must be gone, not merely switched off.
        EXPECT_FALSE(s->WaterSplashEffect);
        EXPECT_EQ(s->transform()->Find("WaterSplash"), nullptr);
    }
}

TEST_F(NitroScene, TheRaceBoatWearsTheGaragePaintStoredForIt) {
    PrefStore::SetInt(keys::SelectedBoat, 3);
    PrefStore::SetString(keys::PlayerVehicle, "PlayerBoat3");
    // The paint is stored under a key made for boat 3, so the number here must match the selected
    // boat.
    PrefStore::SetInt(keys::Key(keys::PlyerMatSelDB, 3), 4);
    Load();
    GameObject* player = Player();
    ASSERT_NE(player, nullptr);
    auto* model = player->GetComponent<MeshRenderer>();
    ASSERT_NE(model, nullptr);
    // The expected colour is worked out by the same BoatPaints call with the model's first
    // material colour. The test thus pins which boat and paint are used, not a fixed colour.
    const Vector4 own = Content::Materials("Boat3")[0].color;
    EXPECT_EQ(model->GetColor(0), BoatPaints::Player(3, 4, own).color) << "the garage's fourth paint of boat 3";
}

TEST_F(NitroScene, TheJetSkiHasNoAirStabiliser) {
    // Boat 9 is the jet ski; both preferences have to name it.
    PrefStore::SetInt(keys::SelectedBoat, 9);
    PrefStore::SetString(keys::PlayerVehicle, "PlayerBoat9");
    Load();
    GameObject* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<CarStablizerInAir>(), nullptr);
    // The paint script is still there, so the stabiliser alone is left out.
    EXPECT_NE(player->GetComponent<PlayerTextChange>(), nullptr);
}

}  // namespace nitro_scene_test
