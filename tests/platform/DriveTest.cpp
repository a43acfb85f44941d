/*
 * Runs the other two drives, the AI one and the jet ski, over the same test water as the
 * powerboats. Each test rigs a hull, opens the drive to input, sets inputs and steps the harness
 * before it reads speed, steering or gear. The AI drive obeys only once controllable is set; the
 * jet ski needs activeControl as well as its own controllable flag. Jet ski inputs come from its
 * touch fields or, in simple mode, from the shared axis, button and key sources.
 */
#include <cmath>

#include "BoatCourse.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/JetSkiController.h"

namespace platform_test {

// Figures the AI drive and the jet ski are held to.
constexpr float kAiTopSpeed = 300.f;        // km/h drawn for the test
constexpr float kAiReachWithin = 12.f;      // s to 98 % of it
// For the AI drive at 300 km/h this means passing 345.
constexpr float kNitroGain = 1.15f;         // share above top speed by the end of a burst
constexpr float kJetSkiReachWithin = 10.f;  // s to 98 % of its 400 km/h

// Extends the boat course with a way to put any drive component on a hull.
class DriveCourse : public BoatCourse {
protected:
    // Builds a hull from the given handling row, adds the drive to it and returns it with no input
    // set. The tests use row 0 for the AI drive. The pointer belongs to the scene, not to the
    // caller.
    template <class Drive>
    Drive* Rig(int row, Vector3 pos) {
        Drive* d = nullptr;
        harness.Build([&] {
            GameObject* root = harness.Create("Drive");
            root->transform().SetPosition(pos);
            RigHull(*root, HandlingOf(row));
            d = root->AddComponent<Drive>();
        });
        return d;
    }
    // Signed speed in m/s along the bow, negative when going astern, whereas currentSpeed is in
    // km/h.
    template <class Drive>
    static float ForwardSpeed(Drive* d) {
        return glm::dot(d->body()->velocity(), d->transform()->forward());
    }
};

// Both drives get the same motor input and top speed, so the controllable flag alone explains why
// one runs and the other stays put.
TEST_F(DriveCourse, AiDriveRunsToItsTopSpeedOnlyWhenControllable) {
    auto* idle = Rig<CarPhysics>(0, {0, 0.4f, 0});
    auto* ai = Rig<CarPhysics>(0, {40, 0.4f, 0});
    for (auto* d : {idle, ai}) {
        d->motorInput = 1.f;
        d->topSpeed = kAiTopSpeed;
    }
    ai->controllable = true;
    float reached = -1.f;
    for (int step = 0; step < 1000 && reached < 0.f; ++step) {
        harness.Step(1);
        if (ai->currentSpeed >= 0.98f * kAiTopSpeed) reached = step * 0.02f;
    }
    EXPECT_GT(reached, 0.f);
    EXPECT_LE(reached, kAiReachWithin);
    Seconds(3.f);
    EXPECT_NEAR(ai->currentSpeed, kAiTopSpeed, 0.02f * kAiTopSpeed);
    EXPECT_LT(idle->currentSpeed, 0.5f);
    EXPECT_EQ(ai->groundedCount(), 4);
}

// The caller sets the flag and the duration; the drive counts the time down and clears the flag
// itself. The 15 s run-up matters because the gain is measured from a steady top speed.
TEST_F(DriveCourse, NitroGivesATimedBurstAndClearsItself) {
    auto* ai = Rig<CarPhysics>(0, {0, 0.4f, 0});
    ai->controllable = true;
    ai->motorInput = 1.f;
    ai->topSpeed = kAiTopSpeed;
    Seconds(15.f);
    ai->nitroInUse = true;
    ai->nitroDuration = 3.f;
    harness.Step(1);
    EXPECT_NEAR(ai->nitroTimeLeft(), 3.f - 0.02f, 1e-4f);
    // With the single step before, 2.92 s have passed and 0.08 s remain. The 0.12 s further down
    // then carries it past the end, to 3.04 s.
    Seconds(2.9f);
    EXPECT_TRUE(ai->nitroInUse);
    EXPECT_GT(ai->currentSpeed, kNitroGain * kAiTopSpeed);
    Seconds(0.12f);
    EXPECT_FALSE(ai->nitroInUse);
    Seconds(10.f);
    EXPECT_NEAR(ai->currentSpeed, kAiTopSpeed, 0.02f * kAiTopSpeed);  // back to its own pace
}

TEST_F(DriveCourse, AiDriveBacksOffOnNegativeMotor) {
    auto* ai = Rig<CarPhysics>(0, {0, 0.4f, 0});
    ai->controllable = true;
    ai->motorInput = -1.f;
    Seconds(4.f);
    // At least 18 km/h astern after 4 s.
    EXPECT_LT(ForwardSpeed(ai), -5.f);
}

// The steer value moves toward steerAmount by a fixed amount per physics step, so turning back
// from 0.35 passes through 0.28 rather than jumping to -0.2.
TEST_F(DriveCourse, JetSkiTouchSteeringEasesByPointZeroSevenPerStep) {
    auto* js = Rig<JetSkiController>(kJetSkiBoat, {0, 0.4f, 0});
    js->activeControl = true;
    js->steerAmount = 1.f;
    const float expected[] = {0.07f, 0.14f, 0.21f, 0.28f, 0.35f};
    for (float e : expected) {
        harness.Step(1);
        EXPECT_NEAR(js->steer(), e, 1e-5f);
    }
    js->steerAmount = -0.2f;
    harness.Step(1);
    EXPECT_NEAR(js->steer(), 0.28f, 1e-5f);
    // Seven steps are enough from 0.28: six of 0.07 reach -0.14 and the last is cut to 0.06. The
    // spare three would show any swing about the target.
    harness.Step(10);
    EXPECT_NEAR(js->steer(), -0.2f, 1e-5f);  // and rests on the target
}

// Any forward value wins outright: 0.5 ahead with 1 astern gives 0.5, not the difference of -0.5.
TEST_F(DriveCourse, JetSkiTouchThrottleIsForwardOrReverseWhileForwardIsZero) {
    struct Case {
        float fwd, back, throttle;
    } cases[] = {
        {1.f, 0.f, 1.f},
        {0.f, 1.f, -1.f},
        {0.5f, 1.f, 0.5f},
        {0.f, 0.f, 0.f},
    };
    auto* js = Rig<JetSkiController>(kJetSkiBoat, {0, 0.4f, 0});
    js->activeControl = true;
    for (const Case& c : cases) {
        js->accelFwd = c.fwd;
        js->accelBack = c.back;
        harness.Step(1);
        EXPECT_EQ(js->throttle(), c.throttle) << c.fwd << " " << c.back;
    }
    js->accelFwd = 0.f;
    js->accelBack = 1.f;
    Seconds(4.f);
    EXPECT_TRUE(js->backward);
    // Gear 0 is reverse, which the drive keeps apart from neutral.
    EXPECT_EQ(js->currentGear, 0);
    EXPECT_FALSE(js->neutral);
}

TEST_F(DriveCourse, JetSkiSimpleModeReadsAxesJumpAndShift) {
    float horizontal = 1.f, vertical = 1.f;
    bool jump = false, shiftKey = false;
    // The sources capture the locals by reference, so changing a local later in the test acts like
    // pressing or letting go of a key.
    VehicleInput::SetAxisSource([&](const std::string& a) {
        return a == "Horizontal" ? horizontal : a == "Vertical" ? vertical : 0.f;
    });
    VehicleInput::SetButtonSource([&](const std::string& b) { return b == "Jump" && jump; });
    VehicleInput::SetKeySource([&](const std::string& k) { return k == "right shift" && shiftKey; });
    auto* js = Rig<JetSkiController>(kJetSkiBoat, {0, 0.4f, 0});
    js->controlMode = JetSkiControlMode::Simple;
    js->activeControl = true;
    // Both touch values disagree with the axes, so reading them by mistake would show up in steer
    // and throttle.
    js->accelFwd = 0.f;  // touch inputs are ignored in simple mode
    js->steerAmount = -1.f;
    harness.Step(3);
    EXPECT_NEAR(js->steer(), 0.3f, 1e-5f);  // 0.1 per step toward "Horizontal"
    EXPECT_EQ(js->throttle(), 1.f);
    horizontal = 0.f;
    Seconds(3.f);
    const float cruising = js->speed;
    EXPECT_GT(cruising, 100.f);
    EXPECT_GT(js->currentGear, 1);
    EXPECT_GE(js->engineRpm, js->handling().minEngineRpm);
    EXPECT_LE(js->engineRpm, js->handling().maxEngineRpm);
    shiftKey = true;  // power shift: spends the gauge on a boost
    Seconds(1.f);
    // The gauge starts full at 100, and one second of holding the key costs kShiftSpend.
    EXPECT_NEAR(js->powerShift, 100.f - JetSkiController::kShiftSpend, 0.5f);
    shiftKey = false;
    vertical = 0.f;
    jump = true;  // brake
    Seconds(4.f);
    EXPECT_LT(js->speed, 5.f);
}

// Covers both gates: two jet skis without activeControl, one per control mode, and a third that
// has it but is not controllable. Steer and throttle must be exactly 0, so the inputs are dropped
// and not merely kept from moving the hull.
TEST_F(DriveCourse, JetSkiTakesNoInputWithoutActiveControl) {
    VehicleInput::SetAxisSource([](const std::string&) { return 1.f; });
    auto* touch = Rig<JetSkiController>(kJetSkiBoat, {0, 0.4f, 0});
    auto* simple = Rig<JetSkiController>(kJetSkiBoat, {30, 0.4f, 0});
    simple->controlMode = JetSkiControlMode::Simple;
    touch->accelFwd = 1.f;
    touch->steerAmount = 1.f;
    Seconds(2.f);
    auto* unpowered = Rig<JetSkiController>(kJetSkiBoat, {60, 0.4f, 0});
    unpowered->activeControl = true;  // input on, but the drive is off
    unpowered->controllable = false;
    unpowered->accelFwd = 1.f;
    Seconds(2.f);
    for (auto* js : {touch, simple, unpowered}) {
        EXPECT_EQ(js->steer(), 0.f);
        EXPECT_EQ(js->throttle(), 0.f);
        EXPECT_LT(js->speed, 0.5f);
    }
}

TEST_F(DriveCourse, JetSkiReachesItsTopSpeedAndLeansIntoTurns) {
    auto* js = Rig<JetSkiController>(kJetSkiBoat, {0, 0.4f, 0});
    GameObject* model = harness.Create("Model", js->gameObject());
    js->leanObject = model;
    js->activeControl = true;
    js->accelFwd = 1.f;
    float reached = -1.f;
    for (int step = 0; step < 1000 && reached < 0.f; ++step) {
        harness.Step(1);
        // 98 % of 400 is 392 km/h.
        if (js->speed >= 0.98f * 400.f) reached = step * 0.02f;
    }
    EXPECT_GT(reached, 0.f);
    EXPECT_LE(reached, kJetSkiReachWithin);
    EXPECT_EQ(js->currentGear, JetSkiController::kGears);
    js->steerAmount = 1.f;
    Seconds(1.f);
    EXPECT_NEAR(js->leanAngle(), -js->maxLean, 0.01f);  // right side down
    // The model's angle reads from 0 to 360, so a lean of -20 would come back as 340; DeltaAngle
    // turns it into a signed value again.
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, model->transform().localEulerAngles().z), -js->maxLean, 0.01f);
    EXPECT_GT(js->transform()->up().y, 0.95f);  // the hull itself stays on its keel
    js->steerAmount = -1.f;
    // Longer than the first turn, since the lean crosses from one limit to the other and the
    // steering alone needs 29 steps, or 0.58 s, to go from 1 to -1.
    Seconds(1.5f);
    EXPECT_NEAR(js->leanAngle(), js->maxLean, 0.01f);
}

}  // namespace platform_test
