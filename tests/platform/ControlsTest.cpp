/*
 * Follows a touch from the on-screen controls to the boats, and checks the camera that trails
 * them. Buttons and the wheel turn presses and drags into inputs, and the control panel lays them
 * out for the chosen mode and writes the combined result to the boats that may take it. The mode
 * is a stored preference while the steering flags live in the vehicle settings, so a test that
 * switches scheme sets both and then steps a frame for the layout to follow.
 */
#include <cmath>

#include "BoatCourse.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/TouchButton.h"

namespace platform_test {

// Adds a canvas with six buttons and a steering wheel to the boat course, wired to the control
// panel by hand, and records the rider states that the wheel reports.
class ControlsCourse : public BoatCourse {
protected:
    ControlsCourse() {
        // Installed before the canvas is built, so riderStates also holds anything reported while
        // the controls start up.
        SteeringWheelControl::riderState = [this](int s) { riderStates.push_back(s); };
        harness.Build([&] {
            GameObject* canvas = harness.Create("Controller Buttons");
            auto button = [&](const char* name, Vector3 at) {
                GameObject* g = harness.Create(name, canvas);
                g->transform().SetLocalPosition(at);
                return g->AddComponent<TouchButton>();
            };
            controls = canvas->AddComponent<OnScreenControls>();
            controls->gas = button("Gas", {300, -200, 0});
            controls->brake = button("Brake", {200, -200, 0});
            controls->left = button("Left", {-300, -200, 0});
            controls->right = button("Right", {-200, -200, 0});
            controls->handbrake = button("Handbrake", {250, -100, 0});
            controls->nitro = button("NOSBoat", {250, 0, 0});
            controls->steeringWheel = harness.Create("steering", canvas)->AddComponent<SteeringWheelControl>();
        });
    }
    // The handler holds a pointer to this fixture but is static and would outlive it, so it has to
    // be cleared here.
    ~ControlsCourse() override { SteeringWheelControl::riderState = {}; }
    static bool Active(const Ref<TouchButton>& b) { return b->gameObject()->activeSelf(); }
    bool WheelShown() const { return controls->steeringWheel->gameObject()->activeSelf(); }
    Vector3 BrakeAt() const { return controls->brake->transform()->localPosition(); }

    OnScreenControls* controls = nullptr;
    std::vector<int> riderStates;
};

// The input moves by rate times time and stops at 0 and 1. Thirty steps at sensitivity 3 would add
// up to 1.8; since it is held at 1, the fall of 0.4 after release ends at 0.6.
TEST_F(ControlsCourse, ButtonInputsRiseWithSensitivityAndFallWithGravity) {
    VehicleSettings::Instance().buttonSensitivity = 3.f;
    VehicleSettings::Instance().buttonGravity = 5.f;
    TouchButton* gas = controls->gas.get();
    gas->Press();
    harness.Step(10);  // 0.2 s x 3
    EXPECT_NEAR(gas->input, 0.6f, 1e-4f);
    harness.Step(20);
    EXPECT_EQ(gas->input, 1.f);
    gas->Release();
    harness.Step(4);  // 0.08 s x 5
    EXPECT_NEAR(gas->input, 0.6f, 1e-4f);
    harness.Step(20);
    EXPECT_EQ(gas->input, 0.f);
}

// The rows run in order on one set of controls, and each starts from the layout the last one left.
// Moving the brake back, for instance, is only tested because "buttons" follows "Tilt".
TEST_F(ControlsCourse, LayoutFollowsTheModeAndTheSteeringFlags) {
    // Taken before the first step, since the layout may move the brake from then on.
    const Vector3 brakeStart = BrakeAt(), leftAt = controls->left->transform()->localPosition();
    struct Case {
        const char* controls;
        bool wheelFlag, tiltFlag;
        bool wheel, left, right, tiltAfter, brakeAtLeft;
    } cases[] = {
        {"steering", true, true, true, false, false, false, false},  // wheel wins, tilt cleared
        {"Tilt", false, true, false, false, false, true, true},      // brake moves to the left button
        {"buttons", false, false, false, true, true, false, false},  // brake back home as left returns
        {"steering", true, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        PrefStore::SetString("Controls", c.controls);
        VehicleSettings::Instance().steerByWheel = c.wheelFlag;
        VehicleSettings::Instance().steerByTilt = c.tiltFlag;
        harness.Step(1);
        EXPECT_EQ(WheelShown(), c.wheel) << c.controls;
        EXPECT_EQ(Active(controls->left), c.left) << c.controls;
        EXPECT_EQ(Active(controls->right), c.right) << c.controls;
        EXPECT_EQ(VehicleSettings::Instance().steerByTilt, c.tiltAfter) << c.controls;
        EXPECT_EQ(BrakeAt(), c.brakeAtLeft ? leftAt : brakeStart) << c.controls;
        EXPECT_TRUE(Active(controls->gas));
    }
    // "Keyboard" hides left and right every frame, whatever shows them, and nothing else.
    PrefStore::SetString("Controls", "Keyboard");
    VehicleSettings::Instance().steerByWheel = false;
    controls->left->gameObject()->SetActive(true);
    controls->right->gameObject()->SetActive(true);
    harness.Step(1);
    EXPECT_FALSE(Active(controls->left));
    EXPECT_FALSE(Active(controls->right));
    EXPECT_TRUE(WheelShown());  // left as the last mode had it
    // Shown again without a change of mode, so hiding them only when the mode changes would not be
    // enough.
    controls->left->gameObject()->SetActive(true);
    harness.Step(1);
    EXPECT_FALSE(Active(controls->left));
}

TEST_F(ControlsCourse, FeedsEveryControllableVehicleThatIsNotAiDriven) {
    PrefStore::SetString("Controls", "buttons");
    VehicleSettings::Instance().steerByTilt = false;
    VehicleController* player = Boat(1, {0, 0.4f, 0});
    VehicleController* locked = Boat(1, {30, 0.4f, 0});
    VehicleController* ai = Boat(1, {60, 0.4f, 0});
    locked->canControl = false;
    ai->externalController = true;
    // Starts the buttons from zero, so that the values set below are the only ones in play.
    for (auto* b : {controls->gas.get(), controls->brake.get(), controls->left.get(), controls->right.get(),
                    controls->handbrake.get(), controls->nitro.get()})
        b->input = 0.f;
    controls->gas->input = 0.8f;
    // A button that is not pressed loses input every frame through gravity, so each one given a
    // value is also marked as pressed.
    controls->gas->pressed = true;
    controls->right->input = 0.9f;
    controls->right->pressed = true;
    controls->left->input = 0.3f;
    controls->left->pressed = true;
    controls->nitro->input = 0.2f;
    controls->nitro->pressed = true;
    // With no sensitivity a pressed button rises by nothing, so 0.8 is still 0.8 when the panel
    // reads it.
    VehicleSettings::Instance().buttonSensitivity = 0.f;  // hold the inputs still
    harness.Step(1);
    EXPECT_FLOAT_EQ(player->throttleInput, 0.8f);
    EXPECT_FLOAT_EQ(player->steerInput, 0.6f);  // right - left
    EXPECT_FLOAT_EQ(player->boostInput, 0.5f);  // 2.5 x nitro
    EXPECT_EQ(player->brakeInput, 0.f);
    EXPECT_EQ(locked->throttleInput, 0.f);
    EXPECT_EQ(ai->throttleInput, 0.f);
    // 2.5 x 0.9 would be 2.25.
    controls->nitro->input = 0.9f;
    harness.Step(1);
    EXPECT_FLOAT_EQ(player->boostInput, 1.f);  // clamped

    // Tilt adds the accelerometer only while steering by tilt.
    controls->tiltInput = 0.4f;
    // Tilt is worth 0.4 x 1.5 = 0.6, the same as right minus left. If both counted, the sum would
    // be 1.2 before any clamping, so a steady 0.6 shows that only one source is used, first the
    // buttons and then the tilt.
    VehicleSettings::Instance().tiltSensitivity = 1.5f;
    harness.Step(1);
    EXPECT_FLOAT_EQ(player->steerInput, 0.6f);
    PrefStore::SetString("Controls", "Tilt");
    VehicleSettings::Instance().steerByTilt = true;
    harness.Step(1);
    EXPECT_NEAR(player->steerInput, 0.6f, 1e-5f);  // left and right are hidden now: tilt alone
    EXPECT_FALSE(Active(controls->right));
}

// Angles are measured from straight up without a sign, so the side the pointer is on decides the
// sign of a change: growing angles turn clockwise on the right, shrinking ones on the left. The
// events are called directly with no frame between them, so the wheel cannot spring back during
// the drag.
TEST_F(ControlsCourse, SteeringWheelDragsWithADeadZoneAndReturnsTwentyDegreesAFrame) {
    SteeringWheelControl* w = controls->steeringWheel.get();
    const Vector2 c(500, 300);
    w->PressEvent(c + Vector2(-100, 0), c);  // 90 degrees from up, on the left
    EXPECT_FLOAT_EQ(w->wheelPrevAngle, 90.f);
    // (-3, 3) is about 4.2 px from the centre. Had the reference stayed at 90, the next drag at 45
    // degrees would turn the wheel by 45.
    w->DragEvent(c + Vector2(-3, 3));  // inside the 5 px dead zone: no turn, reference moves
    EXPECT_EQ(w->wheelAngle, 0.f);
    EXPECT_FLOAT_EQ(w->wheelPrevAngle, 45.f);
    w->DragEvent(c + Vector2(-100, 100));  // 45 from up, left side: same angle, no change
    EXPECT_NEAR(w->wheelAngle, 0.f, 1e-4f);
    w->DragEvent(c + Vector2(0, 100));        // over the top toward the right: clockwise
    EXPECT_NEAR(w->wheelAngle, 45.f, 1e-3f);  // left side: -(0 - 45)
    w->DragEvent(c + Vector2(100, 0));        // right side: +(90 - 0)
    EXPECT_NEAR(w->wheelAngle, 135.f, 1e-3f);
    EXPECT_FLOAT_EQ(w->input(), 0.5f);    // 135 / 270
    // One pixel right of the axis keeps the pointer on the right side, at about 179.4 degrees.
    // That adds 89.4 and brings the wheel to about 224; the next drag adds about 89 more and runs
    // into the lock at 270.
    w->DragEvent(c + Vector2(1, -100));   // on to the bottom
    w->DragEvent(c + Vector2(-100, -1));  // across the bottom to the left
    w->DragEvent(c + Vector2(-1, 100));   // and over the top again: a full turn past lock
    w->DragEvent(c + Vector2(100, 0));
    EXPECT_FLOAT_EQ(w->wheelAngle, 270.f);  // held at full lock
    EXPECT_FLOAT_EQ(w->input(), 1.f);
    w->ReleaseEvent(c + Vector2(100, 0));
    EXPECT_FALSE(w->wheelBeingHeld);
    // The wheel has to be the chosen control before the first frame, or the layout could hide it.
    PrefStore::SetString("Controls", "steering");
    VehicleSettings::Instance().steerByWheel = true;
    harness.Step(1);
    EXPECT_FLOAT_EQ(w->wheelAngle, 250.f);
    // A clockwise turn is a negative rotation about z, which reads back as 110 in the range 0 to
    // 360.
    EXPECT_NEAR(w->transform()->localEulerAngles().z, 360.f - 250.f, 1e-3f);
    harness.Step(12);
    EXPECT_FLOAT_EQ(w->wheelAngle, 10.f);
    EXPECT_FLOAT_EQ(w->input(), 0.04f);  // 10 / 270 rounded to two decimals
    // Only 10 degrees are left, less than one frame's 20, so the last move is cut short to end at
    // 0 instead of -10.
    harness.Step(1);
    EXPECT_EQ(w->wheelAngle, 0.f);  // no overshoot
    harness.Step(1);
    EXPECT_EQ(w->wheelAngle, 0.f);
}

TEST_F(ControlsCourse, WheelReportsTurningDirectionToTheRiderAndIdleWhenHidden) {
    PrefStore::SetString("Controls", "steering");
    VehicleSettings::Instance().steerByWheel = true;
    SteeringWheelControl* w = controls->steeringWheel.get();
    harness.Step(1);
    EXPECT_TRUE(riderStates.empty());  // centred: unchanged
    // Marked as held so that the angle set by hand is not wound back by 20 degrees in the same
    // frame.
    w->wheelBeingHeld = true;
    w->wheelAngle = 60.f;
    harness.Step(1);
    w->wheelAngle = -60.f;
    harness.Step(1);
    ASSERT_EQ(riderStates.size(), 2u);
    // A positive angle, to the right, reports 3 and a negative one 2.
    EXPECT_EQ(riderStates[0], 3);
    EXPECT_EQ(riderStates[1], 2);
    PrefStore::SetString("Controls", "buttons");
    VehicleSettings::Instance().steerByWheel = false;
    // Hiding the wheel has to send the idle state, or the rider would stay leaning to the side
    // last reported.
    harness.Step(1);  // the layout hides the wheel
    EXPECT_FALSE(WheelShown());
    EXPECT_EQ(riderStates.back(), 0);
}

// Position and heading are checked apart, because damping governs only how the heading catches up
// with the boat.
TEST_F(BoatCourse, ChaseCameraFollowsBehindAndItsRotationDampingHoldsTheView) {
    VehicleController* vc = Boat(1, {0, 0.4f, 0});
    ChaseCamera* cam = nullptr;
    harness.Build([&] {
        cam = harness.Create("Camera")->AddComponent<ChaseCamera>();
        cam->target = vc->gameObject();
    });
    harness.Step(1);
    Vector3 p = cam->transform()->position(), b = vc->transform()->position();
    EXPECT_NEAR(glm::length(Vector3(p.x - b.x, 0, p.z - b.z)), cam->distance, 0.05f);
    EXPECT_LT(p.z, b.z);  // behind
    EXPECT_NEAR(p.y, b.y + cam->height, 0.05f);
    EXPECT_GT(glm::dot(cam->transform()->forward(), Vec3::forward), 0.9f);
    cam->rotationDamping = 0.f;  // a side flip: the camera stops turning with the boat
    // The boat is turned by 90 degrees at once; with no damping the camera's heading must still be
    // 0 after 0.6 s.
    vc->transform()->SetEulerAngles({0, 90, 0});
    harness.Step(30);
    EXPECT_NEAR(Mathf::DeltaAngle(cam->heading(), 0.f), 0.f, 1e-3f);
    cam->rotationDamping = 3.f;  // and back
    harness.Step(150);
    // Compared with the boat's present yaw rather than with 90, as the boat may have swung a
    // little in the 3 s given to the camera.
    EXPECT_NEAR(Mathf::DeltaAngle(cam->heading(), vc->transform()->eulerAngles().y), 0.f, 1.f);
}

}  // namespace platform_test
