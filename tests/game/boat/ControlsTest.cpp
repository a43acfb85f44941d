// The jet ski's HUD controller (modes, steering feed, dashboard, buttons,
// upright reset), its on-screen wheel and the boats' drive selector.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Water.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boat/AccelerateControl.h"
#include "game/boat/BikeController.h"
#include "game/boat/SteeringWheel2.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/TouchButton.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/SceneHarness.h"

namespace boat_test {

using namespace engine;
using namespace game;

GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return World::Get().CreateObject(name, parent);
}

// ---------------------------------------------------------------- wheel

class Wheel : public ::testing::Test {
protected:
    // UI_Element is set inside the build callback, before any frame runs. The extra Step gives the
    // component one frame, so a test body starts with a wheel that has already updated once.
    Wheel() {
        harness.Build([&] {
            GameObject* canvas = Make("JetskiCanvas");
            RectTransform::Of(canvas);
            auto* c = canvas->AddComponent<Canvas>();
            // One canvas unit is one screen pixel here, so the offsets the tests pass are real
            // pixels and can be compared with the 20-pixel dead zone.
            c->scaleMode = CanvasScaleMode::ConstantPixelSize;
            GameObject* g = Make("Wheel", canvas);
            RectTransform::Of(g)->sizeDelta = {200.f, 200.f};
            image = g->AddComponent<Image>();
            wheel = g->AddComponent<SteeringWheel2>();
            wheel->UI_Element = image;
        });
        harness.Step();
    }
    // A pointer at (dx, dy) pixels from the wheel centre.
    PointerEventData At(float dx, float dy) const {
        PointerEventData e;
        e.position = centre + Vector2(dx, dy);
        return e;
    }
    // Each press reads the pivot on the screen again, and Drag() and At() reuse that stored
    // centre. A test must press before it drags or releases, otherwise its offsets count from (0,
    // 0).
    void Press(float dx, float dy) {
        centre = RectTransform::Of(image->gameObject())->screenPivot();
        wheel->PressEvent(At(dx, dy));
    }
    void Drag(float dx, float dy) { wheel->DragEvent(At(dx, dy)); }

    testing_support::SceneHarness harness;
    Image* image = nullptr;
    SteeringWheel2* wheel = nullptr;
    Vector2 centre{0.f};
};

// The order of the entries and their exact number are both checked, so registering the handlers
// twice would fail here. The size is asserted first because the lines after it index the list.
TEST_F(Wheel, RegistersDownDragAndUpOnTheGraphic) {
    auto* trigger = image->GetComponent<EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_EQ(trigger->entries.size(), 3u);
    EXPECT_EQ(trigger->entries[0].type, PointerEventType::PointerDown);
    EXPECT_EQ(trigger->entries[1].type, PointerEventType::Drag);
    EXPECT_EQ(trigger->entries[2].type, PointerEventType::PointerUp);
    Press(0.f, 80.f);
    EXPECT_TRUE(wheel->wheelBeingHeld);
    EXPECT_EQ(wheel->centerPoint, centre);
    // Angles are measured from straight up, so a pointer at (0, 80) reads 0.
    EXPECT_NEAR(wheel->wheelPrevAngle, 0.f, 1e-3f);
}

// Each drag adds the change in the pointer's unsigned angle from straight up, 0 at the top and 180
// at the bottom. A growing angle turns the wheel right on the right half and left on the left
// half, and a falling one does the opposite. The expected angles are running totals within a case.
TEST_F(Wheel, DragRule) {
    struct Move {
        float dx, dy, angle;  // pointer from the centre, wheel angle afterwards
    };
    // In the dead zone the last reference, (-10, 5), lies at atan(10 / 5) = 63.43 degrees. The
    // move to (-80, 0) at 90 degrees therefore turns the wheel left by 26.57 only. Across the top,
    // (-80, 80) is at 45 and (-10, 80) at 7.125, a step of 37.875, and the mirrored second half
    // doubles it to 75.75.
    struct Case {
        const char* name;
        Vector2 press;
        // Moves run in order and build on each other. In the full-lock case the third would bring
        // 179.284 + 89.284 = 268.57, which is held at 200. The two after it still push right
        // without raising it.
        std::vector<Move> moves;
    } cases[] = {
        // Within 20 pixels nothing turns, but the reference follows, so
        // leaving the zone does not jump.
        {"dead zone", {0.f, 80.f}, {{10.f, 10.f, 0.f}, {-10.f, 5.f, 0.f}, {-80.f, 0.f, -90.f + 63.43f}}},
        // Clockwise over the top, 45 degrees left of up to 45 right: the
        // unsigned angle falls to 0 on the left and rises from 0 on the right,
        // so the wheel keeps turning right (the step across the top adds nothing).
        {"across the top", {-80.f, 80.f}, {{-10.f, 80.f, 37.875f}, {10.f, 80.f, 37.875f}, {80.f, 80.f, 75.75f}}},
        // The same clockwise across the bottom, right side to left side.
        {"across the bottom", {80.f, -80.f}, {{10.f, -80.f, 37.875f}, {-10.f, -80.f, 37.875f}, {-80.f, -80.f, 75.75f}}},
        // Counter-clockwise turns left.
        {"left", {0.f, 80.f}, {{-80.f, 0.f, -90.f}, {-1.f, -80.f, -179.284f}}},
        // Round and round: held at full lock.
        {"full lock",
         {0.f, 80.f},
         {{80.f, 0.f, 90.f}, {1.f, -80.f, 179.284f}, {-80.f, 0.f, 200.f}, {-1.f, 80.f, 200.f}, {80.f, 0.f, 200.f}}},
    };
    for (const Case& c : cases) {
        // One wheel serves all the cases and no frame runs between them, so the angle left by the
        // case before has to be cleared by hand.
        wheel->wheelAngle = 0.f;
        Press(c.press.x, c.press.y);
        for (const Move& m : c.moves) {
            Drag(m.dx, m.dy);
            EXPECT_NEAR(wheel->GetAngle(), m.angle, 0.01f) << c.name << " at " << m.dx << "," << m.dy;
        }
    }
}

TEST_F(Wheel, ReturnsToCentreWithoutOvershootOnceReleased) {
    Press(0.f, 80.f);
    // Three drags to the right reach full lock: 90, then 179.284, then held at 200.
    for (Vector2 p : {Vector2(80.f, 0.f), Vector2(1.f, -80.f), Vector2(-80.f, 0.f)}) Drag(p.x, p.y);
    // The release itself leaves the angle at 200. The way back happens in the frames that follow.
    wheel->ReleaseEvent(At(-80.f, 1.f));
    EXPECT_FALSE(wheel->wheelBeingHeld);
    EXPECT_EQ(wheel->GetAngle(), 200.f);
    EXPECT_EQ(wheel->GetClampedValue(), 1.f);
    float prev = wheel->GetAngle();
    int frames = 0;
    // The comparison with 0 is exact because the return has to land on the centre, not hover
    // around it. The cap of 200 frames ends the loop for a wheel that never arrives, and the check
    // after the loop then fails.
    while (wheel->GetAngle() != 0.f && frames < 200) {
        harness.Step();
        ++frames;
        EXPECT_GE(wheel->GetAngle(), 0.f);  // never past the centre
        EXPECT_LE(wheel->GetAngle(), prev);
        prev = wheel->GetAngle();
    }
    EXPECT_EQ(wheel->GetAngle(), 0.f);
    EXPECT_NEAR(frames * harness.frameTime(), 1.f, 0.05f);  // 200 degrees at 200 per second
    // DeltaAngle gives a signed difference, so an Euler angle just below 360 counts as close to 0.
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, image->transform()->localEulerAngles().z), 0.f, 1e-3f);
}

// Positive z rotation runs counter-clockwise on the screen, so a wheel turned 90 degrees right
// shows as -90. The steering value is the angle over the 200-degree lock: 90 / 200 = 0.45.
TEST_F(Wheel, TheGraphicTurnsWithTheWheel) {
    Press(0.f, 80.f);
    Drag(80.f, 0.f);
    harness.Step();
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, image->transform()->localEulerAngles().z), -90.f, 0.01f);
    EXPECT_NEAR(wheel->GetClampedValue(), 0.45f, 1e-4f);
}

// ------------------------------------------------------------ jet ski HUD

class JetSkiHud : public ::testing::Test {
protected:
    // Physics, water and vehicle settings are static and outlive a single test, so they are reset
    // before anything is built. The harness member is constructed before this body runs, so it is
    // already in place when Input attaches.
    JetSkiHud() {
        Physics::ResetSettings();
        Water::Reset();
        platform::VehicleSettings::Reset();
        Input::AttachToWorld();
    }
    // This body runs before the harness member is destroyed, so Input detaches while the harness
    // still exists. The reset keeps fed sensor values from reaching the next test.
    ~JetSkiHud() override {
        Input::DetachFromWorld();
        Input::Reset();
    }

    // Wires the panels, the wheel and the read-outs by hand but leaves the jet ski for the
    // controller to find. With withJetSki false, jetski stays null and a test must not use it.
    void Build(bool withJetSki) {
        harness.Build([&] {
            if (withJetSki) {
                GameObject* js = Make("JetSki");
                js->transform().SetPosition({0.f, 0.4f, 0.f});
                platform::RigHull(*js, platform::HandlingOf(platform::kJetSkiBoat));
                jetski = js->AddComponent<platform::JetSkiController>();
                jetski->rider = Make("Rider", js);
            }
            GameObject* hud = Make("JetskiCanvas");
            bike = hud->AddComponent<BikeController>();
            bike->ButtonsBTns = Make("ButtonsBTns", hud);
            bike->SteeringBTns = Make("SteeringBTns", hud);
            bike->AllTouchControls = Make("AllTouchControls", hud);
            GameObject* w = Make("Wheel", hud);
            RectTransform::Of(w);
            wheel = w->AddComponent<SteeringWheel2>();
            bike->SteeringWheel2Script = wheel;
            bike->BikeUI.speedText = Make("Speed", hud)->AddComponent<Text>();
            bike->BikeUI.GearText = Make("Gear", hud)->AddComponent<Text>();
            bike->BikeUI.tachometerNeedle = Make("Needle", hud)->AddComponent<Image>();
            bike->BikeUI.barShiftGUI = Make("Shift", hud)->AddComponent<Image>();
        });
    }
    std::string Controls() const { return PrefStore::GetString(keys::Controls); }

    testing_support::SceneHarness harness;
    platform::JetSkiController* jetski = nullptr;
    BikeController* bike = nullptr;
    SteeringWheel2* wheel = nullptr;
};

// The checks at 1.9 s and 2.1 s bracket the two-second delay with a tenth on either side, so frame
// rounding cannot move the lookup past one of them. Other tests step 2.1 s for the same reason.
TEST_F(JetSkiHud, FindsTheJetSkiTwoSecondsAfterTheStart) {
    Build(true);
    harness.StepSeconds(1.9f);
    EXPECT_EQ(bike->target, nullptr);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(bike->target, jetski->transform());
    EXPECT_EQ(bike->bikeScript.get(), jetski);
    EXPECT_EQ(bike->myRigidbody.get(), jetski->GetComponent<Rigidbody>());
    EXPECT_EQ(bike->BikerMan, jetski->riderTransform());
}

// The lambdas capture nothing, so they convert to plain function pointers and one table can drive
// all four modes. The stored names are compared exactly, mixed case included: "buttons" but
// "Tilt".
TEST_F(JetSkiHud, ModeTable) {
    struct Case {
        void (*op)(BikeController&);
        const char* controls;
        bool buttons, steering;
    } cases[] = {
        {[](BikeController& b) { b.ButtonsControls(); }, "buttons", true, false},
        {[](BikeController& b) { b.SteeringControls(); }, "steering", false, true},
        {[](BikeController& b) { b.TiltControls(); }, "Tilt", false, false},
        {[](BikeController& b) { b.KeyboardControls(); }, "Keyboard", false, false},
    };
    Build(true);
    // The modes follow each other on the same HUD, so the second and third rows also check that
    // the panel shown just before is hidden again. Keyboard has to stay last, because the checks
    // after the loop read what it leaves behind.
    for (const Case& c : cases) {
        c.op(*bike);
        EXPECT_EQ(Controls(), c.controls);
        EXPECT_EQ(bike->ButtonsBTns->activeSelf(), c.buttons) << c.controls;
        EXPECT_EQ(bike->SteeringBTns->activeSelf(), c.steering) << c.controls;
    }
    // Keyboard: simple mode (found even before "DelaySett") and no touch controls.
    EXPECT_EQ(jetski->controlMode, platform::JetSkiControlMode::Simple);
    EXPECT_FALSE(bike->AllTouchControls->activeSelf());
    // Back to a touch mode: the jet ski stays in simple mode.
    bike->SteeringControls();
    bike->ButtonsControls();
    EXPECT_EQ(jetski->controlMode, platform::JetSkiControlMode::Simple);
}

// 2.5 s is past the two-second lookup, so the null target is its result and not just a search
// still pending. The calls below must cope with that, and restTime staying at 0 shows that
// RestBike starts no cool-down when it has nothing to upright.
TEST_F(JetSkiHud, ModesWorkWithoutAJetSki) {
    Build(false);
    harness.StepSeconds(2.5f);
    EXPECT_EQ(bike->target, nullptr);
    bike->KeyboardControls();
    EXPECT_EQ(Controls(), "Keyboard");
    EXPECT_FALSE(bike->AllTouchControls->activeSelf());
    bike->BikeSteer(1.f);
    bike->RestBike();
    EXPECT_EQ(bike->restTime, 0.f);
}

TEST_F(JetSkiHud, SteeringComesFromTheModesSource) {
    Build(true);
    harness.StepSeconds(2.1f);
    // 100 degrees of the 200-degree lock give the wheel value of 0.5 expected below. Marking the
    // wheel as held stops its return to centre, which would otherwise eat into the angle at 200
    // degrees per second while the frames run.
    wheel->wheelAngle = 100.f;
    wheel->wheelBeingHeld = true;
    Input::FeedAcceleration({-0.4f, 0.f, -0.9f});
    harness.Step();  // the sensor reading lands with the next frame
    struct Case {
        void (*op)(BikeController&);
        float buttonSteer;  // what BikeSteer(0.8) leaves plus the frame's feed
        float expected;
    } cases[] = {
        {[](BikeController& b) { b.SteeringControls(); }, 0.8f, 0.5f},   // the wheel, whatever the buttons do
        {[](BikeController& b) { b.TiltControls(); }, 0.8f, -0.4f},      // the accelerometer x
        {[](BikeController& b) { b.ButtonsControls(); }, 0.8f, 0.8f},    // the buttons
        {[](BikeController& b) { b.KeyboardControls(); }, 0.8f, -0.3f},  // left alone (the jet ski reads the keys)
    };
    for (const Case& c : cases) {
        // Only the keyboard row expects -0.3. Writing it before each row means a value left over
        // from the previous mode cannot pass the check.
        jetski->steerAmount = -0.3f;
        c.op(*bike);
        // The button value is written first and the frame runs after it. In wheel and tilt mode
        // the frame's feed replaces 0.8 with 0.5 or -0.4, in button mode 0.8 survives, and in
        // keyboard mode -0.3 is still there after both.
        bike->BikeSteer(c.buttonSteer);
        harness.Step();
        EXPECT_NEAR(jetski->steerAmount, c.expected, 1e-5f) << Controls();
    }
}

// The HUD needs its 2.1 s to find the jet ski before it can pass anything on. The fields are read
// right after the calls with no frame between, so the jet ski's own update cannot change them
// first.
TEST_F(JetSkiHud, ButtonsPassTheirValues) {
    Build(true);
    harness.StepSeconds(2.1f);
    bike->BikeAccelForward(1.f);
    bike->BikeAccelBack(0.5f);
    // 3 is binary 11, so its lowest bit puts the brake on, while 2 is binary 10 and releases it.
    bike->BikeHandBrake(3);
    bike->BikeShift(1);
    EXPECT_EQ(jetski->accelFwd, 1.f);
    EXPECT_EQ(jetski->accelBack, 0.5f);
    EXPECT_TRUE(jetski->brake);
    EXPECT_TRUE(jetski->shift);
    bike->BikeHandBrake(2);  // only the lowest bit counts
    bike->BikeShift(0);
    EXPECT_FALSE(jetski->brake);
    EXPECT_FALSE(jetski->shift);
}

TEST_F(JetSkiHud, Dashboard) {
    // Neutral wins over the gear in both gearbox modes: gear 2 with neutral set reads "N" in
    // white. Otherwise gear 0 reads "R" in red and a higher gear shows its number in green. The
    // speed is cut, not rounded, so 57.9 shows as 57.
    struct Case {
        bool automatic, neutral;
        int gear;
        float speed;
        const char* text;
        Color color;
    } cases[] = {
        {true, false, 3, 57.9f, "3", Color::Green()}, {true, false, 0, 12.f, "R", Color::Red()},
        {true, true, 1, 0.5f, "N", Color::White()},   {false, true, 2, 40.f, "N", Color::White()},
        {false, false, 4, 40.f, "4", Color::Green()}, {false, false, 0, 5.f, "R", Color::Red()},
    };
    Build(true);
    harness.StepSeconds(2.1f);
    jetski->controllable = false;  // the read-outs stay as the test sets them
    for (const Case& c : cases) {
        bike->OnFrame();  // bikeScript re-read
        jetski->automaticGear = c.automatic;
        jetski->neutral = c.neutral;
        jetski->currentGear = c.gear;
        jetski->speed = c.speed;
        jetski->engineRpm = 4000.f;
        jetski->powerShift = 40.f;
        // Called directly instead of stepping the world, so only the HUD updates between setting
        // the fields and reading the texts.
        bike->OnFrame();
        EXPECT_EQ(bike->BikeUI.GearText->text(), c.text);
        EXPECT_EQ(bike->BikeUI.GearText->color, c.color);
        EXPECT_EQ(bike->BikeUI.speedText->text(), std::to_string(static_cast<int>(c.speed)));
        EXPECT_EQ(bike->gearst, c.gear);
    }
    // Each row sets the same 4000 rpm and power shift of 40, so checking once after the loop is
    // enough. The needle graphic turns by minus the angle, and the bar fills to 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(bike->thisAngle, 25.f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, bike->BikeUI.tachometerNeedle->transform()->localEulerAngles().z), -25.f, 1e-3f);
    EXPECT_FLOAT_EQ(bike->BikeUI.barShiftGUI->fillAmount(), 0.4f);
    // From -175 at 0 rpm to 25 at 4000 is a slope of 200 / 4000 = 0.05 degrees per rpm. On that
    // slope 9000 would reach 275, so the expected 90 is an upper stop.
    for (float rpm : {0.f, 9000.f}) {
        jetski->engineRpm = rpm;
        bike->OnFrame();
        EXPECT_EQ(bike->thisAngle, rpm == 0.f ? -175.f : 90.f);
    }
}

TEST_F(JetSkiHud, RestBikeUprightsOnceInTwoSeconds) {
    Build(true);
    harness.StepSeconds(2.1f);
    // The hull lies rolled over by 100 degrees, with a heading of 70 that must survive the reset.
    jetski->transform()->SetRotation(Quat::Euler(0.f, 70.f, 100.f));
    bike->RestBike();
    // The cool-down starts at the full 2 s and runs down with the frames. About 1 s is left at the
    // second call, and it has reached 0 by the third.
    EXPECT_EQ(bike->restTime, 2.f);
    const Vector3 e = jetski->transform()->eulerAngles();
    EXPECT_NEAR(e.y, 70.f, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, e.z), 0.f, 0.01f);
    harness.Step(2);                                                  // at least one physics step
    EXPECT_GT(jetski->GetComponent<Rigidbody>()->velocity().y, 1.f);  // lifted
    harness.StepSeconds(1.f);
    // The roll is set again just before the call and no frame follows, so a reading of 100 means
    // RestBike did nothing, not that physics moved the hull.
    jetski->transform()->SetRotation(Quat::Euler(0.f, 70.f, 100.f));
    bike->RestBike();  // cooling down: nothing
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, jetski->transform()->eulerAngles().z), 100.f, 0.01f);
    harness.StepSeconds(1.1f);
    EXPECT_EQ(bike->restTime, 0.f);
    bike->RestBike();
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, jetski->transform()->eulerAngles().z), 0.f, 0.01f);
}

// ---------------------------------------------------------- drive selector

TEST(DriveSelector, HoldsOneOfTheThreePedalsAndShowsItsImage) {
    testing_support::SceneHarness harness;
    AccelerateControl* sel = nullptr;
    platform::TouchButton *gas = nullptr, *brake = nullptr, *hand = nullptr;
    GameObject *fwd = nullptr, *rev = nullptr, *neutral = nullptr;
    harness.Build([&] {
        GameObject* buttons = Make("Controller Buttons", Make("WavoCanvas"));
        gas = Make("Gas", buttons)->AddComponent<platform::TouchButton>();
        brake = Make("Brake", buttons)->AddComponent<platform::TouchButton>();
        hand = Make("Handbrake", buttons)->AddComponent<platform::TouchButton>();
        fwd = Make("ForwardImage", buttons);
        rev = Make("ReverseImage", buttons);
        neutral = Make("NeutralImage", buttons);
        // Hidden before the selector is created, so its own lookup has to find an inactive object.
        neutral->SetActive(false);
        sel = Make("Selector")->AddComponent<AccelerateControl>();
    });
    ASSERT_EQ(sel->gobgasbtn.get(), gas);
    ASSERT_EQ(sel->NeutralImageBtn.get(), neutral);  // found while hidden
    struct Case {
        void (*op)(AccelerateControl&);
        platform::TouchButton* held;
        GameObject* shown;
    } cases[] = {{[](AccelerateControl& a) { a.Accelerator(); }, gas, fwd},
                 {[](AccelerateControl& a) { a.Reverse(); }, brake, rev},
                 {[](AccelerateControl& a) { a.Brake(); }, hand, neutral},
                 {[](AccelerateControl& a) { a.Accelerator(); }, gas, fwd}};
    // Each pedal and image is compared with the row's expected one, which checks the whole set:
    // one pressed and two released, one shown and two hidden. The last row goes back to
    // Accelerator to show that the handbrake and the neutral image are let go again.
    for (const Case& c : cases) {
        c.op(*sel);
        for (platform::TouchButton* b : {gas, brake, hand}) EXPECT_EQ(b->pressed, b == c.held);
        for (GameObject* g : {fwd, rev, neutral}) EXPECT_EQ(g->activeSelf(), g == c.shown);
    }
    harness.StepSeconds(1.f);  // latched: the held pedal's input rises to full
    EXPECT_EQ(gas->input, 1.f);
    EXPECT_EQ(brake->input, 0.f);
}

}  // namespace boat_test
