// The AI driver's inputs, rays, overtaking, stuck handling and zones, on a
// small fixture: flat water, a straight path of nodes and static boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Water.h"
#include "game/ai/Brakezone.h"
#include "game/ai/OpponentControl.h"
#include "game/race/RaceManager.h"
#include "game/race/Statistics.h"
#include "game/race/WaypointCircuit.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/SceneHarness.h"

namespace ai_test {

using namespace engine;
using namespace game;

// Checks the AI driver's decisions one at a time in small built scenes. Load registers and enters
// a scene, and its callback places the boat, obstacles and zones, so the fixture's pointers are
// valid only after it returns. Tests then move objects or set the driver's fields by hand, step
// simulated time and read the result from the driver's state or the inputs that reached the drive.
// The car physics is not released, so a boat moves only through a push, a respawn, the water or
// the test itself. Many checks sit just before and just after a time limit.
constexpr float kHalfSensitivity = 0.05f;  // half the default avoidance sensitivity
const Vector3 kNode0{100.f, 0.f, 0.f};     // where a respawned boat goes

class Driver : public ::testing::Test {
protected:
    // These settings are global and would otherwise carry over from an earlier test.
    Driver() {
        Physics::ResetSettings();
        Water::Reset();
        platform::VehicleSettings::Reset();
    }
    // The registered builder holds a pointer to this fixture and has to go before the fixture
    // does.
    ~Driver() override { SceneManager::ClearRegistry(); }

    // Loads a scene (build index 2); `withRace` adds a race manager whose
    // path starts at kNode0.
    void Load(bool withRace, const std::function<void()>& build) {
        // Tests with several cases load a new scene for each, so the previous registration is
        // removed first. Pointers into the earlier scene must not be used after this.
        SceneManager::ClearRegistry();
        SceneManager::Register(2, "Driver", [withRace, build, this](Scene&) {
            if (withRace) {
                GameObject* path = World::Get().CreateObject("Path");
                auto* circuit = path->AddComponent<WaypointCircuit>();
                for (int k = 0; k < 4; ++k) {
                    GameObject* n = World::Get().CreateObject("Node" + std::to_string(k), path);
                    // The nodes come out at (100, 0), (300, 0), (100, 200) and (300, 200) in x and
                    // z. The first is kNode0, the place where the stuck tests expect a respawned
                    // boat.
                    n->transform().SetPosition(kNode0 + Vector3(k % 2 ? 200.f : 0.f, 0.f, k < 2 ? 0.f : 200.f));
                    circuit->waypointList.items.emplace_back(n);
                }
                rm = World::Get().CreateObject("RaceManager")->AddComponent<RaceManager>();
                rm->pathContainer = path;
            }
            // The test's objects are built after the path and the race manager, so both already
            // exist when the boat's components are added.
            build();
        });
        SceneManager::LoadScene(2);
        World::Get().SwitchSceneNow();
        harness.Step();
    }

    // An AI boat at the origin facing +Z, with the car physics (not released:
    // it stays at rest) and a steering target of the test's own.
    void AiBoat(bool body = true) {
        GameObject* g = World::Get().CreateObject("AI");
        // Without the rigged hull the boat does not settle on the water, so steering and ray tests
        // can rely on its pose at the origin.
        if (body) platform::RigHull(*g, platform::AiHandling());
        car = g->AddComponent<platform::CarPhysics>();
        stats = g->AddComponent<Statistics>();
        ai = g->AddComponent<OpponentControl>();
        // Box lifts its obstacles by the same 0.45 m, so the rays meet the middle of a box. Keep
        // the two in step.
        ai->sensorHeight = 0.45f;
        // With no sideways wander, the steering depends only on the aim point and avoidance and
        // can be compared with exact numbers.
        ai->maxWanderDistance = 0.f;
        aim = World::Get().CreateObject("Aim");
        aim->transform().SetPosition({0.f, 0.f, 30.f});
    }
    // Call this after Load, since both the statistics and the aim object are made by the scene
    // callback.
    void Aim() { stats->target = &aim->transform(); }

    // A racer (or, without Statistics, any obstacle): a static 1 m box at
    // sensor height.
    GameObject* Box(const std::string& name, const Vector3& at, bool racer = true, Vector3 size = Vec3::one) {
        GameObject* g = World::Get().CreateObject(name);
        g->transform().SetPosition(at + Vector3(0.f, 0.45f, 0.f));
        // The collider sits on a child while Statistics sits on the root, so the driver has to get
        // from the collider it hits to the racer above it.
        GameObject* hull = World::Get().CreateObject("Hull", g);
        hull->AddComponent<BoxCollider>()->size = size;
        if (racer) g->AddComponent<Statistics>();
        return g;
    }

    testing_support::SceneHarness harness;
    RaceManager* rm = nullptr;
    OpponentControl* ai = nullptr;
    Statistics* stats = nullptr;
    platform::CarPhysics* car = nullptr;
    GameObject* aim = nullptr;
};

// --------------------------------------------------------------- inputs

TEST_F(Driver, AStoppedBoatSteersTowardTheAimAsIfMovingForward) {
    // The steer is the angle to the aim times the default sensitivity of 0.01. An aim at (20, 20)
    // is 45 degrees to the right and gives 0.45, its mirror image gives -0.45, and one straight
    // behind, at 180 degrees, would give 1.8 and is limited to 1.
    struct Case {
        Vector3 aim;
        float steer;
    } cases[] = {{{20.f, 0.f, 20.f}, 0.45f}, {{-20.f, 0.f, 20.f}, -0.45f}, {{0.f, 0.f, -30.f}, 1.f}};
    Load(false, [&] { AiBoat(false); });
    Aim();
    for (const Case& c : cases) {
        // The aim is raised to sensor height, the same height the boxes use.
        aim->transform().SetPosition(c.aim + Vector3(0.f, 0.45f, 0.f));
        harness.Step();
        EXPECT_EQ(ai->currentSpeed, 0.f);
        EXPECT_NEAR(ai->newSteer, c.steer, 0.02f) << c.aim.x << " " << c.aim.z;
        EXPECT_NEAR(car->steerInput, ai->newSteer, 1e-6f);
        EXPECT_GT(car->motorInput, 0.85f);  // far below its top speed: full throttle less the wander
        EXPECT_EQ(car->brakeInput, 0.f);
        EXPECT_EQ(car->handbrakeInput, 0.f);
    }
}

TEST_F(Driver, ReversingMirrorsTheSteeringAndHoldsTheBrakeForThreeSeconds) {
    Load(false, [&] { AiBoat(false); });
    Aim();
    aim->transform().SetPosition({20.f, 0.45f, 20.f});
    harness.Step();
    const float steer = ai->newSteer;
    ASSERT_GT(steer, 0.3f);
    // The routine is started by hand, so this test needs neither a race nor a stuck boat.
    ai->StartRoutine(ai->Reverse());
    harness.Step();
    EXPECT_TRUE(ai->reverse);
    EXPECT_NEAR(car->steerInput, -steer, 0.02f);
    EXPECT_EQ(car->brakeInput, 1.f);
    EXPECT_EQ(car->motorInput, 0.f);
    // One frame and 2.8 s are still inside the three seconds of reversing; the 0.3 s further down
    // takes the total to about 3.1 s, past the end.
    harness.StepSeconds(2.8f);
    EXPECT_TRUE(ai->reverse);
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(ai->reverse);
    EXPECT_EQ(ai->reverseTimer, 0.f);
    harness.Step(2);
    EXPECT_NEAR(car->steerInput, steer, 0.02f);
    EXPECT_EQ(car->brakeInput, 0.f);
}

TEST_F(Driver, NegativeThrottleBecomesBrake) {
    Load(false, [&] { AiBoat(); });
    // A throttle of -0.6 is split into no motor and a brake of 0.6, and 1.7 is limited to a motor
    // of 1 with no brake. The last argument is the steering, which passes through unchanged.
    ai->FeedInput(-0.6f, -0.6f, 0.2f);
    EXPECT_EQ(car->motorInput, 0.f);
    EXPECT_FLOAT_EQ(car->brakeInput, 0.6f);
    EXPECT_FLOAT_EQ(car->steerInput, 0.2f);
    ai->FeedInput(1.7f, 1.7f, -0.2f);
    EXPECT_EQ(car->motorInput, 1.f);
    EXPECT_EQ(car->brakeInput, 0.f);
}

TEST_F(Driver, BothDrivesGetTheInputsAndTheVehicleControllerIsAiDriven) {
    platform::VehicleController* vc = nullptr;
    Load(false, [&] {
        AiBoat();
        vc = ai->gameObject()->AddComponent<platform::VehicleController>();
    });
    // Created after the driver: looked up again by a fresh driver.
    auto* second = ai->gameObject()->AddComponent<OpponentControl>();
    harness.Step();
    EXPECT_TRUE(vc->externalController);
    second->FeedInput(0.5f, 0.5f, -0.3f);
    EXPECT_FLOAT_EQ(vc->throttleInput, 0.5f);
    EXPECT_FLOAT_EQ(car->motorInput, 0.5f);
    EXPECT_FLOAT_EQ(vc->steerInput, -0.3f);
    EXPECT_FLOAT_EQ(car->steerInput, -0.3f);
}

TEST_F(Driver, NoInputsWhileTheVehicleControllerMayNotBeDriven) {
    platform::VehicleController* vc = nullptr;
    Load(false, [&] {
        GameObject* g = World::Get().CreateObject("AI");
        platform::RigHull(*g, platform::AiHandling());
        vc = g->AddComponent<platform::VehicleController>();
        stats = g->AddComponent<Statistics>();
        ai = g->AddComponent<OpponentControl>();
        aim = World::Get().CreateObject("Aim");
        aim->transform().SetPosition({20.f, 0.f, 20.f});
    });
    Aim();
    // The aim is 45 degrees to the right, so the driver has something to steer for during these
    // frames. The zeros below therefore show inputs being withheld, and one frame after control is
    // allowed they arrive.
    harness.Step(3);
    EXPECT_EQ(vc->throttleInput, 0.f);
    EXPECT_EQ(vc->steerInput, 0.f);
    vc->canControl = true;
    harness.Step();
    EXPECT_GT(vc->throttleInput, 0.85f);
    EXPECT_GT(vc->steerInput, 0.3f);
}

TEST_F(Driver, ADisabledDriverOnThePlayersBoatLeavesItToThePlayerUntilSwitchedOn) {
    platform::VehicleController* vc = nullptr;
    Load(false, [&] {
        GameObject* g = World::Get().CreateObject("Player");
        g->tag = "Player";
        platform::RigHull(*g, platform::HandlingOf(1));
        vc = g->AddComponent<platform::VehicleController>();
        stats = g->AddComponent<Statistics>();
        ai = g->AddComponent<OpponentControl>();
        // The driver is switched off while the scene is being built, before its first frame, so it
        // has not claimed the controller by the time of the first check.
        ai->SetEnabled(false);
    });
    EXPECT_FALSE(vc->externalController);
    // No frame is stepped between these switches and their checks: the claim on the controller has
    // to change within the call.
    ai->SetEnabled(true);
    EXPECT_TRUE(vc->externalController);
    ai->SetEnabled(false);
    EXPECT_FALSE(vc->externalController);
}

// ----------------------------------------------------------------- rays

TEST_F(Driver, RaysInOrderWithTheLaterRacerHitWinning) {
    // Where a racer is hit by each side ray (4: 30 degrees right, 5: 30
    // degrees left, 6: right, 7: left).
    const Vector3 ray4{2.5f, 0.f, 4.33f}, ray5{-2.5f, 0.f, 4.33f}, ray6{2.2f, 0.f, 0.f}, ray7{-2.2f, 0.f, 0.f};
    // The side rays are handled in the order 4, 5, 6, 7 and a later racer hit overwrites the steer
    // of an earlier one, while the flags add up. With racers on rays 4 and 7, ray 4 first gives
    // -0.05, then ray 7 replaces it with 0.05, and both sides stay flagged. Ray 4's racer stands 5
    // m away at 30 degrees: 2.5 to the side and 4.33 ahead.
    struct Case {
        std::vector<Vector3> racers;
        float avoidance;
        bool left, right;
    } cases[] = {
        {{ray4}, -kHalfSensitivity, false, true},     {{ray5}, kHalfSensitivity, true, false},
        {{ray6}, -kHalfSensitivity, false, true},     {{ray7}, kHalfSensitivity, true, false},
        {{ray4, ray7}, kHalfSensitivity, true, true}, {{ray5, ray6}, -kHalfSensitivity, true, true},
        {{ray4, ray5}, kHalfSensitivity, true, true}, {{}, 0.f, false, false},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> boxes;
        Load(false, [&] {
            AiBoat(false);
            for (size_t k = 0; k < c.racers.size(); ++k) boxes.push_back(Box("R" + std::to_string(k), c.racers[k]));
        });
        Aim();
        // An aim straight ahead adds no steering of its own, so the input checked below is
        // avoidance alone.
        aim->transform().SetPosition({0.f, 0.45f, 30.f});
        harness.Step();
        SCOPED_TRACE(c.racers.size());
        EXPECT_FLOAT_EQ(ai->avoidanceSteer, c.avoidance);
        EXPECT_EQ(ai->somethingLeft, c.left);
        EXPECT_EQ(ai->somethingRight, c.right);
        EXPECT_FALSE(ai->somethingFront);
        harness.Step();  // the next physics step feeds it, counted twice
        // An avoidance of 0.05 reaches the car as 0.1.
        EXPECT_NEAR(car->steerInput, 2.f * c.avoidance, 1e-4f);
    }
}

TEST_F(Driver, ObstaclesAndRespawnedRacersSetTheFlagsButNoAvoidanceOrOvertake) {
    // A 1 m box at x = 1.5 covers 1 to 2 m, so a ray along the centre line misses it. The front
    // flag in those cases has to come from a front ray off the centre. All the front obstacles
    // stand within the default reach of 18 m.
    struct Case {
        Vector3 at;
        bool racer, ignoreLayer;
        bool front, left, right;
    } cases[] = {
        {{0.f, 0.f, 10.f}, false, false, true, false, false}, {{1.5f, 0.f, 15.f}, false, false, true, false, false},
        {{-1.5f, 0.f, 15.f}, true, true, true, false, false}, {{0.f, 0.f, 10.f}, true, true, true, false, false},
        {{2.2f, 0.f, 0.f}, true, true, false, false, true},   {{-2.5f, 0.f, 4.33f}, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        GameObject* box = nullptr;
        Load(false, [&] {
            AiBoat(false);
            box = Box("Thing", c.at, c.racer);
            // The layer is set on the hull child because that is where the collider is; a racer on
            // this layer counts as just respawned.
            if (c.ignoreLayer) box->transform().GetChild(0)->gameObject()->SetLayer(Physics::kIgnoreCollisionLayer);
        });
        harness.Step();
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.z);
        EXPECT_EQ(ai->somethingFront, c.front);
        EXPECT_EQ(ai->somethingLeft, c.left);
        EXPECT_EQ(ai->somethingRight, c.right);
        EXPECT_EQ(ai->avoidanceSteer, 0.f);
        EXPECT_EQ(ai->aiState, AiState::FollowingPath);
        EXPECT_FALSE(ai->overtakeTarget);
    }
}

TEST_F(Driver, TheRaysLookThirtyTimesASecondAndHoldWhatTheySawBetween) {
    GameObject* thing = nullptr;
    Load(false, [&] {
        AiBoat(false);
        thing = Box("Thing", {0.f, 0.f, 200.f}, false);  // far out of reach
    });
    harness.Step();
    EXPECT_FALSE(ai->somethingFront);
    thing->transform().SetPosition({0.f, 0.45f, 10.f});
    harness.Step(2);  // seen within a thirtieth of a second
    EXPECT_TRUE(ai->somethingFront);
    // The thing comes and goes every frame (a sixtieth): looking every other
    // frame, the rays see it change at most every other frame.
    std::vector<bool> seen;
    for (int i = 0; i < 12; ++i) {
        // The thing is in reach on odd passes and far away on even ones, so it has moved before
        // each look.
        thing->transform().SetPosition({0.f, 0.45f, i % 2 ? 10.f : 200.f});
        harness.Step();
        seen.push_back(ai->somethingFront);
    }
    int changes = 0, backToBack = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        if (seen[i] == seen[i - 1]) continue;
        ++changes;
        // This counts a value that was held for a single frame. Seen as off, on, off it counts
        // one; off, on, on, off has two changes but none back to back.
        if (i + 1 < seen.size() && seen[i + 1] != seen[i]) ++backToBack;
    }
    EXPECT_GT(changes, 0) << ::testing::PrintToString(seen);
    EXPECT_EQ(backToBack, 0) << ::testing::PrintToString(seen);
}

// ----------------------------------------------------------- overtaking

TEST_F(Driver, ARacerAheadIsOvertakenOnTheOtherSide) {
    // A racer to the right of the centre line is passed on the left, with an offset of -5, and one
    // to the left is passed on the right. Dead ahead, at x = 0, falls in with the first case.
    struct Case {
        float x, offset;
    } cases[] = {{0.f, -5.f}, {0.3f, -5.f}, {-0.3f, 5.f}};
    for (const Case& c : cases) {
        GameObject* racer = nullptr;
        Load(false, [&] {
            AiBoat(false);
            racer = Box("Racer", {c.x, 0.f, 10.f});
        });
        // The aim is at x = 0, so the x of the shifted aim point is the offset itself.
        Aim();
        harness.Step(2);
        EXPECT_EQ(ai->aiState, AiState::Overtaking);
        EXPECT_TRUE(ai->overtakeNow);
        EXPECT_EQ(ai->overtakeTarget.get(), racer);
        EXPECT_EQ(ai->avoidOffset, c.offset) << c.x;
        // The aim point moves to that side of the look-ahead point.
        EXPECT_NEAR(ai->offsetTargetPos.x, c.offset, 1e-3f);
    }
}

TEST_F(Driver, AnOvertakeEndsWhenTheRacerIsFarOrBehindOrTimeRunsOut) {
    GameObject* racer = nullptr;
    Load(false, [&] {
        AiBoat(false);
        racer = Box("Racer", {0.f, 0.f, 10.f});
    });
    harness.Step();
    ASSERT_EQ(ai->aiState, AiState::Overtaking);
    // The distance has to exceed the 18 m front ray as well as the 20 m limit, or the ray would
    // start a new attempt straight after the old one ended.
    racer->transform().SetPosition({0.f, 0.45f, 25.f});  // beyond the rays and 20 m
    harness.Step(2);
    EXPECT_EQ(ai->aiState, AiState::FollowingPath);
    EXPECT_FALSE(ai->overtakeNow);
    EXPECT_EQ(ai->overtakeCounter, 0.f);

    racer->transform().SetPosition({0.f, 0.45f, 10.f});
    // Only one frame follows before the check, so the moved box is passed to physics at once for
    // the rays to find.
    Physics::SyncTransforms();
    harness.Step();
    ASSERT_EQ(ai->aiState, AiState::Overtaking);
    racer->transform().SetPosition({3.f, 0.45f, -6.f});  // left behind, 6.7 m away
    harness.Step(2);
    EXPECT_EQ(ai->aiState, AiState::FollowingPath);

    racer->transform().SetPosition({2.f, 0.45f, -3.f});  // behind but within 5 m: goes on
    // The front rays cannot see a racer behind the boat, so the attempt is set up by hand. The
    // target is set before the routine that reads it starts. At (2, -3) the racer is about 3.6 m
    // away.
    ai->overtakeTarget = racer;
    ai->StartRoutine(ai->AttemptOvertake());
    harness.Step(5);
    EXPECT_EQ(ai->aiState, AiState::Overtaking);
    // Staying ahead, the attempt times out after maxOvertakeTime (and the
    // front ray starts the next one).
    racer->transform().SetPosition({0.f, 0.45f, 10.f});
    float longest = 0.f;
    bool restarted = false;
    // Seven seconds are longer than one attempt may last. The counter falls only when an attempt
    // ends, so a drop marks the restart, and the highest value seen has to lie close to the limit,
    // at most one frame above it.
    for (int f = 0; f < 7 * 60; ++f) {
        const float before = ai->overtakeCounter;
        harness.Step();
        longest = std::max(longest, ai->overtakeCounter);
        if (ai->overtakeCounter < before) restarted = true;
    }
    EXPECT_TRUE(restarted);
    EXPECT_LE(longest, ai->maxOvertakeTime + harness.frameTime());
    EXPECT_GT(longest, ai->maxOvertakeTime - 0.1f);
}

TEST_F(Driver, ADestroyedRacerEndsTheAttemptByTime) {
    GameObject* racer = nullptr;
    Load(false, [&] {
        AiBoat(false);
        racer = Box("Racer", {0.f, 0.f, 10.f});
    });
    harness.Step();
    ASSERT_EQ(ai->aiState, AiState::Overtaking);
    // With the racer gone there is no distance or direction left to end the attempt, and no box
    // for the front ray to start another. Only the clock remains: the attempt is still on after
    // 4.5 s and over by 5.1 s.
    World::Get().Destroy(racer);
    harness.StepSeconds(4.5f);
    EXPECT_EQ(ai->aiState, AiState::Overtaking);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(ai->aiState, AiState::FollowingPath);
}

TEST_F(Driver, BumpingIntoARacerAheadStartsAnOvertake) {
    struct Case {
        bool racer;
        bool overtakes;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        GameObject* other = nullptr;
        Load(false, [&] {
            AiBoat();
            other = Box("Other", {0.f, 0.f, 12.f}, c.racer, {4.f, 3.f, 1.f});
        });
        ai->forwardDistance = ai->angleDistance = ai->sidewayDistance = 0.01f;  // blind: only contact counts
        harness.StepSeconds(1.f);
        // The car is not released and has no throttle of its own, so the push is what carries the
        // boat into the box.
        ai->SetStartPush();
        bool touched = false;
        // The loop stops at the first sign of an overtake. Ninety frames, or 1.5 s, bound the wait
        // for the case where none may start.
        for (int f = 0; f < 90 && !touched; ++f) {
            harness.Step();
            touched = ai->aiState == AiState::Overtaking;
        }
        EXPECT_EQ(touched, c.overtakes);
        EXPECT_EQ(ai->overtakeTarget.get(), c.racer ? other : nullptr);
    }
}

// ---------------------------------------------------------------- stuck

TEST_F(Driver, StuckReversesAtTwoSecondsAndRespawnsAtFour) {
    Load(true, [&] {
        AiBoat();
        Box("Wall", {0.f, 0.f, 8.f}, false, {20.f, 3.f, 1.f});
    });
    harness.StepSeconds(1.5f);  // settles on the water
    // The stuck clock runs only during the race. The car stays unreleased, so the boat counts as
    // stopped from this moment and the times below are measured from here.
    rm->raceStarted = true;
    // A respawn goes to the last node passed, which at the start is the path's first child.
    ASSERT_EQ(stats->lastPassedNode, rm->pathContainer->transform().GetChild(0));
    GameObject* hull = ai->transform()->Find("Hull")->gameObject();
    harness.StepSeconds(1.9f);
    EXPECT_FALSE(ai->reverse);
    EXPECT_TRUE(ai->somethingFront);
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(ai->reverse);
    harness.StepSeconds(1.8f);
    // At 3.9 s the reversal has not moved the boat, so the jump to x = 100 checked after the next
    // 0.2 s can only be the respawn.
    EXPECT_LT(glm::length(ai->transform()->position()), 1.f);  // still where it was
    harness.StepSeconds(0.2f);
    EXPECT_NEAR(ai->transform()->position().x, kNode0.x, 0.5f);  // back on the course
    EXPECT_EQ(hull->layer(), Physics::kIgnoreCollisionLayer);
    EXPECT_LT(ai->stuckTimer, 0.2f);
    EXPECT_TRUE(ai->reverse);  // the reversal runs on at the new place
    // The reversal began at about 2 s and lasts three, so it ends at about 5 s. This step reaches
    // 5.1 s.
    harness.StepSeconds(1.f);
    EXPECT_FALSE(ai->reverse);
}

// A boat that already backed off twice without a clear run between is put
// back on the course at its next stop instead of reversing into the same
// obstacle again; a clear run forgets the reverses.
TEST_F(Driver, RepeatedStopsRespawnInsteadOfReversingAgain) {
    Load(true, [&] {
        AiBoat();
        Box("Wall", {0.f, 0.f, 8.f}, false, {20.f, 3.f, 1.f});
    });
    harness.StepSeconds(1.5f);
    rm->raceStarted = true;
    // The count is set to its limit by hand, which stands for the earlier reverses. At the two
    // second mark, where a boat would normally back off, this one is respawned and the count
    // starts again from zero.
    ai->reversesInARow = OpponentControl::kReversesBeforeRespawn;
    harness.StepSeconds(2.1f);
    EXPECT_FALSE(ai->reverse);
    EXPECT_NEAR(ai->transform()->position().x, kNode0.x, 0.5f);  // back on the course
    EXPECT_EQ(ai->reversesInARow, 0);
}

TEST_F(Driver, AClearRunForgetsEarlierReverses) {
    Load(true, [&] { AiBoat(); });
    harness.StepSeconds(1.5f);
    rm->raceStarted = true;
    // The push gets the unreleased boat moving, since a clear run needs speed.
    ai->SetStartPush();
    ai->reversesInARow = 1;
    // The first check falls one second short of a clear run, the second about one second beyond
    // it.
    harness.StepSeconds(OpponentControl::kClearRunSeconds - 1.f);
    EXPECT_EQ(ai->reversesInARow, 1);
    harness.StepSeconds(2.f);
    EXPECT_EQ(ai->reversesInARow, 0);
}

TEST_F(Driver, NoStuckCheckBeforeTheStartOrAfterTheFinish) {
    Load(true, [&] { AiBoat(); });
    // Five seconds are longer than the default respawn time of 4 s, so a stuck check that ran here
    // would already have moved the boat. The same wait is repeated with the race started but this
    // racer finished.
    harness.StepSeconds(5.f);
    EXPECT_EQ(ai->stuckTimer, 0.f);
    rm->raceStarted = true;
    stats->finishedRace = true;
    harness.StepSeconds(5.f);
    EXPECT_EQ(ai->stuckTimer, 0.f);
    EXPECT_LT(glm::length(ai->transform()->position()), 1.f);
}

TEST_F(Driver, WithoutARaceManagerAStuckBoatStaysPut) {
    Load(false, [&] { AiBoat(); });
    harness.StepSeconds(1.5f);  // settles on the water
    const Vector3 before = ai->transform()->position();
    // A non-zero timer is planted so that its reset can be seen. The respawn clears it even
    // without a race manager, but neither moves the boat nor changes its collision layer.
    ai->stuckTimer = 3.f;
    ai->RespawnRacer();
    harness.Step();
    EXPECT_EQ(ai->stuckTimer, 0.f);
    EXPECT_LT(glm::length(ai->transform()->position() - before), 0.1f);
    EXPECT_NE(ai->transform()->Find("Hull")->gameObject()->layer(), Physics::kIgnoreCollisionLayer);
}

// ---------------------------------------------------------------- zones

class Zones : public Driver {
protected:
    // A kinematic AI boat that the test moves, and two brake zones along +X
    // and a nitro zone.
    void Build() {
        // The zones are 10 m boxes: A covers x from -5 to 5, B from 25 to 35 and the nitro zone
        // from -45 to -35. The boat starts inside A.
        Load(false, [&] {
            AiBoat();
            Rigidbody* rb = ai->GetComponent<Rigidbody>();
            // A kinematic body without gravity stays where MoveTo puts it, so entering and leaving
            // depend on the test alone.
            rb->isKinematic = true;
            rb->useGravity = false;
            zoneA = Zone("BrakeA", {0.f, 0.f, 0.f}, 40.f);
            zoneB = Zone("BrakeB", {30.f, 0.f, 0.f}, 70.f);
            GameObject* nitro = Zone("Nitro", {-40.f, 0.f, 0.f}, 0.f);
            nitro->tag = "NitroTrigger";
        });
        // This is the speed the driver has to return to once no brake zone holds it.
        car->topSpeed = 300.f;
    }
    GameObject* Zone(const std::string& name, const Vector3& at, float targetSpeed) {
        GameObject* g = World::Get().CreateObject(name);
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {10.f, 6.f, 10.f};
        // A target speed of zero means no Brakezone component; the nitro zone is then known by its
        // tag alone.
        if (targetSpeed > 0.f) g->AddComponent<Brakezone>()->targetSpeed = targetSpeed;
        return g;
    }
    // The height of 0.2 m is well inside the zones, which reach from -3 to 3 m.
    void MoveTo(float x) { ai->transform()->SetPosition({x, 0.2f, 0.f}); }
    GameObject* zoneA = nullptr;
    GameObject* zoneB = nullptr;
};

TEST_F(Zones, ABrakeZoneHoldsItsSpeedUntilASecondAfterLeaving) {
    Build();
    harness.Step(3);
    EXPECT_TRUE(ai->brakezone);
    EXPECT_EQ(ai->brakeSpeed, 40.f);
    EXPECT_EQ(ai->topSpeed, 40.f);
    MoveTo(15.f);  // between the zones
    harness.Step(3);
    // The clock starts up to three frames after the boat has left, which is 0.05 s and matches the
    // tolerance below.
    const float left = Time::time();
    while (ai->brakezone && Time::time() < left + 2.f) harness.Step();
    EXPECT_NEAR(Time::time() - left, 1.f, 0.05f);
    harness.Step();
    EXPECT_EQ(ai->topSpeed, 300.f);
}

TEST_F(Zones, EnteringAnotherWithinASecondIsClearedOnceThenSetAgain) {
    Build();
    harness.Step(3);
    MoveTo(15.f);
    // Leaving A schedules a release one second later. The boat enters B halfway through that
    // second, so the release from A lands while it is already in B.
    harness.StepSeconds(0.5f);
    MoveTo(30.f);  // into zone B
    std::vector<bool> seen;
    for (int f = 0; f < 60; ++f) {
        harness.Step();
        seen.push_back(ai->brakezone);
    }
    // The old release clears the flag, and staying inside B sets it again within a frame or two.
    // The last frame must therefore be braking again, at B's speed and not A's.
    const auto off = std::count(seen.begin(), seen.end(), false);
    EXPECT_GE(off, 1);
    EXPECT_LE(off, 2);
    EXPECT_TRUE(seen.back());
    EXPECT_EQ(ai->brakeSpeed, 70.f);
}

TEST_F(Zones, KnockedOutRacersKeepToTheBrakeSpeed) {
    Build();
    MoveTo(-100.f);
    // The boat started inside zone A, so its brake flag needs the full second after leaving to
    // clear. Only then does the limit below come from being knocked out.
    harness.StepSeconds(1.5f);
    EXPECT_FALSE(ai->brakezone);
    stats->knockedOut = true;
    harness.Step();
    EXPECT_EQ(ai->topSpeed, ai->brakeSpeed);
}

TEST_F(Zones, ANitroZoneFiresTheNitro) {
    Build();
    MoveTo(-40.f);
    harness.Step(2);
    EXPECT_TRUE(car->nitroInUse);
}

TEST_F(Driver, TheStartPushIsAOneOffForwardKick) {
    Load(false, [&] { AiBoat(); });
    ai->SetStartPush();
    harness.Step();
    // The flag is already cleared after one frame, so the push is not repeated. The boat was at
    // rest and unreleased, so the forward speed comes from that single kick.
    EXPECT_FALSE(ai->NosBool);
    EXPECT_GT(ai->GetComponent<Rigidbody>()->velocity().z, 20.f);
}

}  // namespace ai_test
