/*
 * Drives the powerboats over simulated water and holds them to figures for speed, turning, jumping
 * and obeying input. A typical test builds a boat, sets the input fields on its controller,
 * advances the harness in steps of 0.02 s and compares speed, attitude or contact with a limit.
 * The simulation moves only in those steps, so inputs go in before them and readings come out
 * after. Vehicle settings, water and input sources are shared static state, which the fixture's
 * constructor resets before each test body runs.
 */
#include <cmath>

#include "BoatCourse.h"

namespace platform_test {

// The handling promises the tests hold the boats to.
struct BoatFigures {
    float reachTopSpeedWithin;  // s from rest to 98 % of the top speed at full throttle
    float circleRadius;         // m, full steer at top speed (within 10 %)
};
// Applied both ways round the top speed: a boat with a top of 200 km/h must stay between 196 and
// 204.
constexpr float kTopSpeedHeld = 0.02f;  // share the speed may wander once there
constexpr float kBoostGain = 1.15f;     // at least this much faster after 3 s of full boost
constexpr float kRampTop = 4.f;         // m, the test ramp's lip above the water

// Indexed by boat number 1..8.
constexpr BoatFigures kFigures[9] = {
    {},           {10.f, 64.5f}, {10.f, 68.5f}, {10.f, 72.f}, {10.f, 75.f},
    {10.f, 77.f}, {10.f, 80.f},  {10.f, 82.5f}, {10.f, 85.f},
};

TEST_F(BoatCourse, RestsLevelOnFlatWater) {
    VehicleController* vc = Boat(1, {0, 2, 0});
    Seconds(4.f);
    const Transform& t = *vc->transform();
    EXPECT_GT(t.up().y, 0.999f);
    EXPECT_NEAR(vc->body()->velocity().y, 0.f, 0.05f);
    EXPECT_GT(t.position().y, 0.2f);  // riding on its springs, not sunk
    EXPECT_LT(t.position().y, 0.7f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(vc->IsGrounded(i)) << i;
    EXPECT_LT(vc->speed(), 0.5f);
}

// Contacts are ordered front left, front right, rear left, rear right, with +Z ahead and +X to the
// right. Code that indexes contactPoints relies on this order, so a reordering has to fail here.
TEST_F(BoatCourse, ContactPointsSitAtTheCornersOfTheChosenHull) {
    GameObject* root = harness.Create("Boat");  // built outside a build: created at once
    RigHull(*root, HandlingOf(8));
    auto* vc = root->AddComponent<VehicleController>();
    vc->ApplyHandling(8);
    const BoatHandling& h = HandlingOf(8);
    // Half the row's width and length each way from the hull's origin: a hull 2 wide and 6 long
    // would have its front left contact at (-1, 0, 3).
    const Vector3 expected[4] = {{-h.width / 2, 0, h.length / 2},
                                 {h.width / 2, 0, h.length / 2},
                                 {-h.width / 2, 0, -h.length / 2},
                                 {h.width / 2, 0, -h.length / 2}};
    const char* names[4] = {"FrontLeftContact", "FrontRightContact", "RearLeftContact", "RearRightContact"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(vc->contactPoints[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(vc->contactPoints[static_cast<size_t>(i)]->gameObject()->name, names[i]);
        EXPECT_EQ(vc->contactPoints[static_cast<size_t>(i)]->transform()->localPosition(), expected[i]) << i;
    }
}

// The roll also serves as the x position, so the second boat starts 80 m from the first, which
// stays in the scene.
TEST_F(BoatCourse, ACapsizedBoatFloatsAndRightsItself) {
    for (float roll : {100.f, 180.f}) {
        VehicleController* vc = Boat(2, {roll, 0.f, 0});
        // With the added 10 degrees of pitch, the boat rolled by 180 starts with up().y near
        // -0.98, almost fully upside down, and has to bring that above 0.99.
        vc->transform()->SetEulerAngles({10.f, 0.f, roll});
        Seconds(8.f);
        EXPECT_GT(vc->transform()->up().y, 0.99f) << roll;
        EXPECT_GT(vc->transform()->position().y, 0.2f) << roll;
        EXPECT_EQ(vc->groundedCount(), 4) << roll;
    }
}

TEST_F(BoatCourse, EveryBoatReachesItsTopSpeedAndHoldsIt) {
    for (int boat = 1; boat <= 8; ++boat) {
        // Each boat runs in its own lane, 40 m from the next; the straightness check below
        // measures against that lane.
        VehicleController* vc = Boat(boat, {boat * 40.f, 0.4f, 0});
        vc->throttleInput = 1.f;
        // -1 marks "not reached yet". It ends the search loop once replaced, and it would pass the
        // upper limit below, so the check for a value above 0 is what catches a boat that never
        // gets there.
        float reached = -1.f;
        const float top = vc->maxSpeed;
        // 1000 steps give up after 20 s, twice the time allowed, so a slow boat still reports how
        // long it took.
        for (int step = 0; step < 1000 && reached < 0.f; ++step) {
            harness.Step(1);
            if (vc->speed() >= 0.98f * top) reached = step * 0.02f;
        }
        EXPECT_GT(reached, 0.f) << "boat " << boat;
        EXPECT_LE(reached, kFigures[boat].reachTopSpeedWithin) << "boat " << boat;
        // Another 5 s at full throttle, checked at each step, so that a brief overshoot or dip
        // fails as well as a slow drift.
        for (int step = 0; step < 250; ++step) {
            harness.Step(1);
            EXPECT_NEAR(vc->speed(), top, top * kTopSpeedHeld) << "boat " << boat;
        }
        EXPECT_GT(vc->transform()->up().y, 0.99f);
        EXPECT_NEAR(vc->transform()->position().x, boat * 40.f, 0.5f);  // straight ahead
        Destroy(vc->gameObject());
        harness.Step(1);
    }
}

// Measures the turning circle from the path itself: record one full turn, take the mean position
// as the centre, then compare the nearest and farthest points with the boat's expected radius.
TEST_F(BoatCourse, TurnsATightCircleAtSpeed) {
    for (int boat = 1; boat <= 8; ++boat) {
        VehicleController* vc = Boat(boat, {0, 0.4f, 0});
        vc->throttleInput = 1.f;
        // The radius is promised at top speed, so the boat runs straight for 12 s first, beyond
        // the 10 s it may need to get there.
        Seconds(12.f);
        vc->steerInput = 1.f;
        Seconds(2.f);  // settle into the turn
        Vector3 sum(0.f);
        std::vector<Vector3> path;
        float turned = 0.f, lastYaw = vc->transform()->eulerAngles().y;
        // The cap of 5000 steps, or 100 s, ends the loop for a boat that turns too slowly or to
        // the left, where the sum of yaw changes goes down.
        while (turned < 360.f && path.size() < 5000) {
            harness.Step(1);
            const float yaw = vc->transform()->eulerAngles().y;
            // DeltaAngle takes the short way round, so a yaw going from 359 to 1 adds 2 degrees
            // instead of taking away 358.
            turned += Mathf::DeltaAngle(lastYaw, yaw);
            lastYaw = yaw;
            path.push_back(vc->transform()->position());
            sum += path.back();
        }
        ASSERT_GE(turned, 360.f) << "boat " << boat;
        // The mean is the centre only because the samples cover one whole turn at nearly even
        // spacing. Half a turn would pull it toward the travelled side.
        const Vector3 centre = sum / static_cast<float>(path.size());
        float lo = 1e9f, hi = 0.f;
        for (const Vector3& p : path) {
            const float r = glm::length(Vector3(p.x - centre.x, 0, p.z - centre.z));
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_GE(lo, 0.9f * kFigures[boat].circleRadius) << "boat " << boat;
        EXPECT_LE(hi, 1.1f * kFigures[boat].circleRadius) << "boat " << boat;
        // The radius limits alone would let a slow spiral through: for boat 1 they run from 58.05
        // to 70.95 m, so 60 and 69 pass both, yet their gap of 9 exceeds a tenth of 69.
        EXPECT_LT(hi - lo, 0.1f * hi) << "a circle, not a spiral";
        EXPECT_GT(vc->speed(), 0.8f * vc->maxSpeed);
        EXPECT_GT(vc->transform()->up().y, 0.95f);
        // The next boat starts from this same spot, so the old one is removed and a step run
        // before it is built.
        Destroy(vc->gameObject());
        harness.Step(1);
    }
}

TEST_F(BoatCourse, JumpsARampAndLandsUpright) {
    // The slope is 30 m long and rises about 7.7 degrees, so starting at z 150 its lip lies near z
    // 179.7.
    Ramp({0, 0, 150}, 30.f, kRampTop);
    VehicleController* vc = Boat(3, {0, 0.4f, 0});
    vc->throttleInput = 1.f;
    float highest = 0.f, landedAt = -1.f;
    bool airborne = false;
    for (int step = 0; step < 750; ++step) {
        harness.Step(1);
        const Vector3 p = vc->transform()->position();
        highest = std::max(highest, p.y);
        // Only a flight seen beyond z 185, past the lip, counts. A hop on the run-up or on the
        // ramp itself must not arm the landing check.
        if (p.z > 185.f && vc->groundedCount() == 0) airborne = true;
        // Keeps the first touch after the flight; later bounces leave it alone. If the boat never
        // flies or never lands it stays -1 and fails the distance check.
        if (airborne && landedAt < 0.f && vc->groundedCount() > 0) landedAt = p.z;
    }
    EXPECT_GT(highest, kRampTop + 0.5f);  // climbed the ramp and flew off its lip
    EXPECT_GT(landedAt, 200.f);           // well past the ramp
    const Transform& t = *vc->transform();
    EXPECT_GT(t.up().y, 0.99f);
    EXPECT_EQ(vc->groundedCount(), 4);
    EXPECT_GT(vc->speed(), 0.8f * vc->maxSpeed);
    EXPECT_NEAR(t.position().x, 0.f, 2.f);
}

// The table amounts to canControl and (raceStarted or externalController). An external driver
// stands in for the race start, but not for canControl.
TEST_F(BoatCourse, IgnoresInputWithoutCanControlOrRaceStart) {
    struct Case {
        bool canControl, raceStarted, external, drives;
    } cases[] = {
        {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
        {true, true, false, true},    {true, false, true, true},   {false, false, true, false},
    };
    std::vector<VehicleController*> boats;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // All six boats share one run, 30 m apart, so each case sees the same steps.
        VehicleController* vc = Boat(2, {i * 30.f, 0.4f, 0});
        vc->canControl = cases[i].canControl;
        vc->raceStarted = cases[i].raceStarted;
        vc->externalController = cases[i].external;
        vc->throttleInput = 1.f;
        vc->steerInput = 0.5f;
        boats.push_back(vc);
    }
    Seconds(3.f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(boats[i]->inputAccepted(), cases[i].drives) << i;
        if (cases[i].drives)
            EXPECT_GT(boats[i]->speed(), 50.f) << i;
        else
            EXPECT_LT(boats[i]->speed(), 0.5f) << i;
    }
}

// The axis source holds "Vertical" at 1 throughout, so the only thing that changes between the two
// halves is raceStarted.
TEST_F(BoatCourse, KeyboardModeReadsTheAxesOnlyOnceTheRaceHasStarted) {
    VehicleSettings::Instance().controllerType = ControllerType::Keyboard;
    VehicleInput::SetAxisSource([](const std::string& axis) { return axis == "Vertical" ? 1.f : 0.f; });
    VehicleController* vc = Boat(1, {0, 0.4f, 0});
    vc->raceStarted = false;
    Seconds(2.f);
    // Exactly 0: before the start the axis is not even copied into throttleInput, rather than
    // copied and then ignored.
    EXPECT_EQ(vc->throttleInput, 0.f);
    EXPECT_LT(vc->speed(), 0.5f);
    vc->raceStarted = true;
    Seconds(2.f);
    EXPECT_EQ(vc->throttleInput, 1.f);
    EXPECT_GT(vc->speed(), 50.f);
}

TEST_F(BoatCourse, BoostAndEngineFiguresRaiseSpeed) {
    // Three copies of the same boat run side by side. The plain one is the yardstick, so the
    // ratios hold even if the row's figures are retuned.
    VehicleController* plain = Boat(3, {0, 0.4f, 0});
    VehicleController* boosted = Boat(3, {40, 0.4f, 0});
    VehicleController* tuned = Boat(3, {80, 0.4f, 0});
    for (auto* vc : {plain, boosted, tuned}) vc->throttleInput = 1.f;
    // A jump pad's tune-up: torque 1000, idle +1000, rev limit +1500.
    tuned->engineTorque = 1000.f;
    // These two are raised from the row's own values, while the torque above replaces its value
    // outright.
    tuned->minEngineRpm += 1000.f;
    tuned->maxEngineRpm += 1500.f;
    Seconds(3.f);
    EXPECT_GT(tuned->speed(), 1.2f * plain->speed());  // quicker off the line
    Seconds(12.f);
    const float top = plain->speed();
    EXPECT_NEAR(top, plain->maxSpeed, plain->maxSpeed * kTopSpeedHeld);
    EXPECT_GT(tuned->speed(), 1.2f * top);  // and faster at the top
    // Boost starts only now, with the boat already at top speed, so the gain measured is on top of
    // the full throttle figure.
    boosted->boostInput = 1.f;
    Seconds(3.f);
    EXPECT_GT(boosted->speed(), kBoostGain * top);
    boosted->boostInput = 0.f;
    Seconds(10.f);
    EXPECT_NEAR(boosted->speed(), top, top * kTopSpeedHeld);  // back to its own top speed
}

// The flag is static and shared by the vehicles, so this test keeps a single boat in the scene.
TEST_F(BoatCourse, FastForwardFlagFollowsTheLastVehicleEveryStep) {
    VehicleController* vc = Boat(1, {0, 0.4f, 0});
    Seconds(1.f);
    EXPECT_FALSE(VehicleController::fastForward);
    vc->throttleInput = 1.f;
    Seconds(2.f);
    EXPECT_TRUE(VehicleController::fastForward);
    EXPECT_EQ(vc->direction(), 1);
    EXPECT_GT(vc->currentGear(), 1);
    EXPECT_GE(vc->engineRpm(), vc->minEngineRpm);
    EXPECT_LE(vc->engineRpm(), vc->maxEngineRpm);
    vc->throttleInput = 0.f;
    vc->brakeInput = 1.f;  // brakes, stops, then backs off
    Seconds(8.f);
    EXPECT_EQ(vc->direction(), -1);
    EXPECT_EQ(vc->currentGear(), 0);
    // speed() is a magnitude and stays positive astern; direction() and gear 0 are what show that
    // the boat is backing.
    EXPECT_GT(vc->speed(), 5.f);
    EXPECT_FALSE(VehicleController::fastForward);
}

TEST_F(BoatCourse, SpeedReadsInTheConfiguredUnit) {
    // speed() is the body's speed as the physics step began.
    VehicleController* vc = Boat(1, {0, 0.4f, 0});
    vc->throttleInput = 1.f;
    Seconds(3.f);
    // Read before the step, because that is the velocity speed() will report. Boat 1 gains about
    // 0.4 km/h a step on average on its way to top speed, so a reading taken afterwards could miss
    // the 0.01 tolerance.
    float mps = glm::length(vc->body()->velocity());
    harness.Step(1);
    EXPECT_NEAR(vc->speed(), mps * 3.6f, 0.01f);
    VehicleSettings::Instance().speedUnit = SpeedUnit::Mph;
    mps = glm::length(vc->body()->velocity());
    harness.Step(1);
    EXPECT_NEAR(vc->speed(), mps * 2.23694f, 0.01f);
    EXPECT_EQ(VehicleSettings::Instance().speedUnitName(), "MPH");
}

// The count runs on across both passes, so it equals the preference only because 0 comes first: 0
// buzzes after the first crash, 1 after the second. It also requires one buzz per crash, not one
// per step of contact.
TEST_F(BoatCourse, AHardCrashVibratesOnlyWhenVibrationIsOn) {
    int buzzes = 0;
    VehicleController::crashVibration = [&] { ++buzzes; };
    for (int vibration : {0, 1}) {
        PrefStore::SetInt("Vibration", vibration);
        GameObject* wall = harness.Create("Wall");
        wall->transform().SetPosition({0, 1, 60});
        wall->AddComponent<BoxCollider>()->size = {20, 4, 1};
        VehicleController* vc = Boat(1, {0, 0.4f, 0});
        vc->throttleInput = 1.f;
        Seconds(4.f);
        EXPECT_EQ(buzzes, vibration) << "Vibration " << vibration;
        Destroy(vc->gameObject());
        Destroy(wall);
        harness.Step(1);
    }
}

// Comparing neighbours is enough to put all eight rows in strict order, and two equal values fail.
// A change to one row has to stay between the rows on either side.
TEST_F(BoatCourse, BetterBoatsAreFasterQuickerAndTurnHarder) {
    for (int boat = 1; boat < 8; ++boat) {
        const BoatHandling& a = HandlingOf(boat);
        const BoatHandling& b = HandlingOf(boat + 1);
        EXPECT_LT(a.price, b.price);
        EXPECT_LT(a.maxSpeed, b.maxSpeed);
        EXPECT_LT(a.acceleration, b.acceleration);
        EXPECT_LT(a.yawRate, b.yawRate);
        EXPECT_LT(a.grip, b.grip);
    }
    EXPECT_EQ(HandlingOf(1).maxSpeed, 200.f);
    EXPECT_EQ(HandlingOf(kJetSkiBoat).maxSpeed, 400.f);
    EXPECT_EQ(HandlingOf(kJetSkiBoat).price, 90000);
}

}  // namespace platform_test

namespace platform_test {

// Steering gently for 10 s takes the boat across the swell on changing headings. One contact in
// the water is enough for a step to count as grounded, and more than 400 of the 500 steps must.
TEST_F(BoatCourse, RidesTheSwellUprightAndInContact) {
    Water::Settings swell;
    swell.swellHeight = 0.4f;
    Water::Configure(swell);
    VehicleController* vc = Boat(4, {0, 0.6f, 0});
    vc->throttleInput = 1.f;
    vc->steerInput = 0.3f;
    float lowestUp = 1.f;
    int grounded = 0, steps = 0;
    for (; steps < 500; ++steps) {
        harness.Step(1);
        lowestUp = std::min(lowestUp, vc->transform()->up().y);
        grounded += vc->groundedCount() > 0 ? 1 : 0;
    }
    EXPECT_GT(lowestUp, 0.95f);
    EXPECT_GT(grounded, steps * 4 / 5);  // it may hop a crest at speed, but rides the water
    EXPECT_GT(vc->speed(), 0.8f * vc->maxSpeed);
}

}  // namespace platform_test
