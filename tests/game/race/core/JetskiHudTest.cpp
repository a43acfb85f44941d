// The jet ski's HUD in a built level scene: the control mode picks its
// steering group, and its touch buttons reach the jet ski through real
// presses.
#include "RaceFixture.h"
#include "engine/ui/UiPointer.h"
#include "game/boat/BikeController.h"
#include "game/boat/SteeringWheel2.h"
#include "platform/vehicle/JetSkiController.h"
#include "scenes/SceneList.h"

namespace race_test {
namespace {

// Loads a level scene with the jet ski as the stored boat and checks its HUD against the race
// state, the stored control mode and simulated touches. The fixture writes the preferences,
// switches scene and offers short ways to the HUD controller, the player's jet ski and a control
// by path. Most tests then step to the race start before they look at the HUD or press a control.
// Presses and releases share one pointer id, so a release ends the touch that the press began. The
// last test builds its own small HUD instead, to check how the race manager gets its controller.
constexpr int kFinger = -3;

class JetskiHud : public RaceTest {
protected:
    // The preferences are written before the scene is loaded, so the race is set up from them.
    // SwitchSceneNow makes the switch at once, and the single step after it gives the new scene
    // its first frame before a test reads anything.
    void LoadJetskiRace(const char* controls) {
        PrefStore::SetInt(keys::SelectedBoat, 9);
        PrefStore::SetString(keys::PlayerVehicle, "PlayerBoat9");
        PrefStore::SetString(keys::Controls, controls);
        SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
        scenes::RegisterAll();
        SceneManager::LoadScene(2);
        World::Get().SwitchSceneNow();
        harness.Step();
    }
    BikeController& bike() { return *rm().BikeControllerScript; }
    platform::JetSkiController* ski() { return player()->GetComponent<platform::JetSkiController>(); }
    // Takes a path below the touch controls: "ButtonsBTns/Left" becomes
    // "JetskiCanvas/AllTouchControls/ButtonsBTns/Left".
    GameObject* Control(const std::string& path) { return GameObject::Find("JetskiCanvas/AllTouchControls/" + path); }
};

// One stored mode and what it must lead to: whether the button group, the steering group and the
// touch controls as a whole are switched on, and the mode given to the jet ski. Tilt keeps the
// touch controls but neither steering group; Keyboard has none of the three.
struct ModeCase {
    const char* controls;
    bool buttons, steering, touch;
    platform::JetSkiControlMode skiMode;
};
class JetskiModes : public JetskiHud, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(JetskiModes, StoredModePicksTheJetskiControlsAndLeavesTheBoatHudAlone) {
    const ModeCase& c = GetParam();
    // Both options start as true in each case because the settings are a shared instance. A false
    // at the end therefore comes from this case's race, not from an earlier one.
    platform::VehicleSettings::Instance().steerByWheel = true;
    platform::VehicleSettings::Instance().steerByTilt = true;
    LoadJetskiRace(c.controls);
    // bike() dereferences this reference, so the test stops here if it is unset.
    ASSERT_TRUE(rm().BikeControllerScript);
    StepToStart();
    EXPECT_EQ(bike().ButtonsBTns->activeSelf(), c.buttons);
    EXPECT_EQ(bike().SteeringBTns->activeSelf(), c.steering);
    EXPECT_EQ(bike().AllTouchControls->activeSelf(), c.touch);
    EXPECT_TRUE(bike().SpeedoMeterObjj->activeInHierarchy());
    EXPECT_EQ(ski()->controlMode, c.skiMode);
    EXPECT_EQ(PrefStore::GetString(keys::Controls), c.controls);
    // The boat's controls keep their scene layout; only the keyboard mode
    // clears the two steering options.
    for (const Ref<GameObject>* g : {&rm().Gas, &rm().Brake, &rm().Left, &rm().Right, &rm().steering})
        EXPECT_TRUE((*g)->activeSelf()) << (*g)->name;
    const bool keyboard = std::string(c.controls) == "Keyboard";
    EXPECT_EQ(platform::VehicleSettings::Instance().steerByWheel, !keyboard);
    EXPECT_EQ(platform::VehicleSettings::Instance().steerByTilt, !keyboard);
}
// The control string also serves as the test name, so a new mode needs a unique string of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, JetskiModes,
                         ::testing::Values(ModeCase{"buttons", true, false, true, platform::JetSkiControlMode::Touch},
                                           ModeCase{"steering", false, true, true, platform::JetSkiControlMode::Touch},
                                           ModeCase{"Tilt", false, false, true, platform::JetSkiControlMode::Touch},
                                           ModeCase{"Keyboard", false, false, false,
                                                    platform::JetSkiControlMode::Simple}),
                         [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.controls); });

TEST_F(JetskiHud, TouchControlsAndDashboardFollowTheRaceState) {
    LoadJetskiRace("steering");
    StepToStart();
    EXPECT_TRUE(bike().AllTouchControls->activeSelf());
    EXPECT_TRUE(bike().SpeedoMeterObjj->activeSelf());
    rm().PauseRace();
    EXPECT_FALSE(bike().AllTouchControls->activeSelf());
    EXPECT_FALSE(bike().SpeedoMeterObjj->activeSelf());
    // PauseRace works as a toggle: the first call hid the controls and this one brings them back.
    // The race is thus running again before the switch to Complete, and what is hidden after that
    // is due to Complete alone.
    rm().PauseRace();
    EXPECT_TRUE(bike().AllTouchControls->activeSelf());
    rm().SwitchRaceState(RaceState::Complete);
    EXPECT_FALSE(bike().AllTouchControls->activeSelf());
    EXPECT_FALSE(bike().SpeedoMeterObjj->activeSelf());
}

TEST_F(JetskiHud, SwitchingModeInTheRaceSwapsTheSteeringGroups) {
    LoadJetskiRace("buttons");
    StepToStart();
    rm().steering_crtl_btn();
    EXPECT_FALSE(bike().ButtonsBTns->activeSelf());
    EXPECT_TRUE(bike().SteeringBTns->activeSelf());
    rm().Buttons_crtl_btn();
    EXPECT_TRUE(bike().ButtonsBTns->activeSelf());
    EXPECT_FALSE(bike().SteeringBTns->activeSelf());
    EXPECT_EQ(PrefStore::GetString(keys::Controls), "buttons");
}

// The finger goes down during the countdown and stays down across the start. The same press must
// leave the boat near its grid place at first and drive it away later, without a second press.
TEST_F(JetskiHud, HoldingTheGasButtonRidesForwardOnlyAfterTheStart) {
    LoadJetskiRace("buttons");
    harness.StepSeconds(2.5f);  // the HUD has found the jet ski
    ASSERT_FALSE(rm().raceStarted);
    Transform* t = player()->transform();
    const Vector3 grid = t->position();
    const Vector3 ahead = t->forward();
    const ClickResult press = UiPointer::PressObject(Control("Gas"), kFinger);
    ASSERT_TRUE(press) << press.reason;
    harness.StepSeconds(2.f);
    // Makes sure the two held seconds all fell before the start; otherwise the small distance
    // below would prove nothing.
    ASSERT_FALSE(rm().raceStarted);
    EXPECT_LT(Math3::Distance(t->position(), grid), 2.f);
    StepToStart();
    harness.StepSeconds(5.f);
    // The dot product measures progress along the heading the boat had on the grid. A boat 30
    // units ahead and 10 to the side scores 30, while one that only slid sideways scores 0.
    EXPECT_GT(glm::dot(t->position() - grid, ahead), 20.f);
    EXPECT_NE(bike().BikeUI.speedText->text(), "0");
    UiPointer::Release(kFinger);
    harness.Step();
    EXPECT_EQ(ski()->accelFwd, 0.f);
}

// Each held button sets its input on the jet ski while held and clears it
// on release; the reset button puts the jet ski upright.
TEST_F(JetskiHud, EveryTouchButtonReachesTheJetski) {
    LoadJetskiRace("buttons");
    StepToStart();
    platform::JetSkiController* js = ski();
    // read fetches the input from the jet ski at the time of the call, so the same entry serves
    // for the check during the press and the one after release. The two flags are turned into 1 or
    // 0 to compare like the axes.
    struct Held {
        const char* path;
        std::function<float()> read;
        float pressed;
    };
    const Held cases[] = {
        {"ButtonsBTns/Left", [js] { return js->steerAmount; }, -1.f},
        {"ButtonsBTns/Right", [js] { return js->steerAmount; }, 1.f},
        {"Gas", [js] { return js->accelFwd; }, 1.f},
        {"Reverse", [js] { return js->accelBack; }, 1.f},
        {"Brake", [js] { return js->brake ? 1.f : 0.f; }, 1.f},
        {"Shift", [js] { return js->shift ? 1.f : 0.f; }, 1.f},
    };
    // No step runs between a press and its check, so the button has to set the input during the
    // press itself, and clear it during the release. Left and Right share steerAmount, which must
    // be back at 0 before the next case.
    for (const Held& c : cases) {
        const ClickResult press = UiPointer::PressObject(Control(c.path), kFinger);
        ASSERT_TRUE(press) << c.path << ": " << press.reason;
        EXPECT_EQ(c.read(), c.pressed) << c.path;
        UiPointer::Release(kFinger);
        EXPECT_EQ(c.read(), 0.f) << c.path;
    }
    Transform* t = player()->transform();
    t->SetRotation(Quat::Euler(0.f, 40.f, 70.f));  // on its side
    const ClickResult reset = UiPointer::ClickObject(Control("Reset"));
    ASSERT_TRUE(reset) << reset.reason;
    // Only the roll may go: the boat was set to heading 40 and roll 70, and must come back with
    // roll 0 and heading still 40.
    EXPECT_NEAR(t->eulerAngles().z, 0.f, 0.01f);
    EXPECT_NEAR(t->eulerAngles().y, 40.f, 0.01f);
    EXPECT_FLOAT_EQ(bike().restTime, 2.f);
}

TEST_F(JetskiHud, TheWheelTakesAFingerInSteeringMode) {
    LoadJetskiRace("steering");
    StepToStart();
    SteeringWheel2& wheel = *bike().SteeringWheel2Script;
    const ClickResult press = UiPointer::PressObject(Control("SteeringBTns/SteeringWheel"), kFinger);
    ASSERT_TRUE(press) << press.reason;
    EXPECT_TRUE(wheel.wheelBeingHeld);
    UiPointer::Release(kFinger);
    EXPECT_FALSE(wheel.wheelBeingHeld);
    EXPECT_EQ(wheel.wheelAngle, 0.f);  // pressed and let go at the centre
}

// A scene whose HUD leaves the race manager's reference unset: a jet ski
// race finds the scene's controller, a boat race leaves it alone.
TEST_F(RaceTest, JetskiRaceFindsTheSceneBikeController) {
    // Boat 9 must end up with the controller placed here and an active canvas, boat 3 with no
    // controller and an inactive canvas. The callback fills placed while Load runs, so the
    // comparison has to come after it.
    for (const int boat : {9, 3}) {
        PrefStore::SetInt(keys::SelectedBoat, boat);
        BikeController* placed = nullptr;
        RaceOptions o;
        o.configure = [&](RaceManager& m) {
            GameObject* canvas = World::Get().CreateObject("JetskiCanvas");
            placed = World::Get().CreateObject("Hud", canvas)->AddComponent<BikeController>();
            m.JetskiCanvas = canvas;
        };
        Load(o);
        EXPECT_EQ(rm().BikeControllerScript.get(), boat == 9 ? placed : nullptr) << boat;
        EXPECT_EQ(rm().JetskiCanvas->activeSelf(), boat == 9) << boat;
    }
}

}  // namespace
}  // namespace race_test
