// The race's presentation pieces: cameras, replay, ghost, drift score, name
// tags and pointers, each on a bare scene stepped one physics step a frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "platform/presentation/DriftPoints.h"
#include "platform/presentation/GhostCar.h"
#include "platform/presentation/RaceCameraManager.h"
#include "platform/presentation/RacerNameTag.h"
#include "platform/presentation/RacerPointer.h"
#include "platform/presentation/ReplayRecorder.h"
#include "platform/presentation/TimeTrialComponent.h"
#include "support/SceneHarness.h"

namespace presentation_test {
namespace {

using namespace engine;
using namespace platform;

// The fixture is built anew for each test, so poses, laps and points in one test start from
// nothing left in the harness by another.
class Presentation : public ::testing::Test {
protected:
    // The lap times in the ghost test and the sums in Slide write 0.02 out again, so a new step
    // length here has to be carried over to them.
    testing_support::SceneHarness harness{0.02f};  // one physics step a frame

    // Creation runs inside harness.Build and the pointer is carried out through the captured
    // local. The scene keeps the object; the caller only borrows it and must not use it after
    // world().Destroy.
    GameObject* Make(const std::string& name) {
        GameObject* g = nullptr;
        harness.Build([&] { g = harness.Create(name); });
        return g;
    }
};

TEST_F(Presentation, CameraManagerKeepsOneCameraLive) {
    GameObject *grid = Make("GridCamera"), *follow = Make("PlayerCamera"), *rig = Make("Cameras");
    auto* cams = rig->AddComponent<RaceCameraManager>();
    cams->startingGridCamera = grid;
    cams->playerCamera = follow;
    cams->ActivateStartingGridCamera();
    EXPECT_TRUE(grid->activeSelf());
    EXPECT_FALSE(follow->activeSelf());
    EXPECT_TRUE(cams->startingGridActive());
    cams->ActivatePlayerCamera();
    EXPECT_FALSE(grid->activeSelf());
    EXPECT_TRUE(follow->activeSelf());
    // Without a grid camera, the player camera stays as it is.
    cams->startingGridCamera = nullptr;
    cams->ActivateStartingGridCamera();
    EXPECT_FALSE(follow->activeSelf());
    EXPECT_FALSE(cams->startingGridActive());
}

TEST_F(Presentation, ReplayPlaysBackEveryRacersRecordedPath) {
    GameObject *a = Make("A"), *b = Make("B"), *rec = Make("Recorder");
    // Only b gets a body, so the replay is tried on a plain object and on a physical one. Gravity
    // is off so that b stays at the heights the loop gives it.
    b->AddComponent<Rigidbody>()->useGravity = false;
    auto* r = rec->AddComponent<ReplayRecorder>();
    // The order of this list is the racer index of PoseAt: a is 0 and b is 1.
    r->StartRecording({a, b});
    for (int f = 0; f < 10; ++f) {
        // The pose is set before the step that records it, so frame f holds x = f for a and z =
        // -2f for b.
        a->transform().SetPosition({static_cast<float>(f), 0.f, 0.f});
        b->transform().SetPosition({0.f, 0.f, -2.f * static_cast<float>(f)});
        harness.Step();
    }
    r->StopRecording();
    EXPECT_EQ(r->state(), ReplayRecorder::State::None);
    ASSERT_EQ(r->totalFrames, 10);
    EXPECT_FLOAT_EQ(r->PoseAt(9, 0).position.x, 9.f);
    // Frame 4 of racer 1 was recorded at z = -2 * 4 = -8.
    EXPECT_FLOAT_EQ(r->PoseAt(4, 1).position.z, -8.f);

    int ended = 0;
    r->onPlaybackEnd = [&] { ++ended; };
    // Moving a far off its path first means the x of 0 read after StartPlayback can only come from
    // the replay putting it on frame 0.
    a->transform().SetPosition({100.f, 0.f, 0.f});
    ASSERT_TRUE(r->StartPlayback());
    EXPECT_TRUE(b->GetComponent<Rigidbody>()->isKinematic);  // the replay drives the boat
    EXPECT_FLOAT_EQ(a->transform().position().x, 0.f);
    EXPECT_FLOAT_EQ(r->progress(), 0.f);
    harness.Step(4);
    EXPECT_FLOAT_EQ(a->transform().position().x, 4.f);
    EXPECT_FLOAT_EQ(b->transform().position().z, -8.f);
    // Ten frames have nine gaps between them, so frame 4 is 4/9 of the way and the last frame, 9,
    // is exactly 1.
    EXPECT_NEAR(r->progress(), 4.f / 9.f, 1e-5f);
    // Five of these ten steps reach frame 9 and the rest run past the end: the callback must still
    // have come once only, and a must rest on its last recorded pose.
    harness.Step(10);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(r->progress(), 1.f);
    EXPECT_EQ(r->state(), ReplayRecorder::State::None);
    // The body was kinematic only for the playback; physics gets it back at the end.
    EXPECT_FALSE(b->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FLOAT_EQ(a->transform().position().x, 9.f);
}

TEST_F(Presentation, ReplayWithoutFramesDoesNotPlay) {
    auto* r = Make("Recorder")->AddComponent<ReplayRecorder>();
    EXPECT_FALSE(r->StartPlayback());
    EXPECT_EQ(r->state(), ReplayRecorder::State::None);
}

TEST_F(Presentation, GhostReplaysTheFastestLap) {
    GameObject* boat = Make("Boat");
    auto* ghost = boat->AddComponent<GhostCar>();
    int lap = 1;
    // The ghost asks for the lap through this callback, so changing the local variable is all it
    // takes to finish a lap.
    ghost->currentLap = [&] { return lap; };
    ghost->BeginRecording();
    // Lap 1: 20 steps along +X; lap 2: 10 steps along +Z (faster); lap 3: 30 steps.
    auto drive = [&](int steps, Vector3 dir) {
        for (int f = 0; f < steps; ++f) {
            boat->transform().SetPosition(dir * static_cast<float>(f));
            harness.Step();
        }
    };
    drive(20, {1, 0, 0});
    EXPECT_EQ(ghost->ghost(), nullptr);  // no complete lap yet
    // The change is noticed during the next step, which closes lap 1 with its 20 steps, or 0.4 s.
    lap = 2;
    drive(10, {0, 0, 1});
    ASSERT_TRUE(ghost->hasBestLap());
    EXPECT_NEAR(ghost->bestLapTime(), 20 * 0.02f, 1e-4f);
    ASSERT_NE(ghost->ghost(), nullptr);
    EXPECT_GT(ghost->ghost()->transform().position().x, 0.f);  // the ghost drives lap 1
    lap = 3;
    drive(5, {0, 0, -1});
    // Lap 2 took 10 steps, 0.2 s against 0.4 s, and so replaces lap 1 as the best.
    EXPECT_NEAR(ghost->bestLapTime(), 10 * 0.02f, 1e-4f);
    // Five steps into lap 3 the ghost is five steps into the faster lap 2.
    EXPECT_NEAR(ghost->ghost()->transform().position().z, 4.f, 1e-4f);
    EXPECT_FLOAT_EQ(ghost->ghost()->transform().position().x, 0.f);
    // With the five steps above this makes 30, well past the 10 steps the ghost has to show. Lap 3
    // is never closed, so the best time stays at 0.2 s.
    drive(25, {0, 0, -1});
    EXPECT_FALSE(ghost->ghostVisible());  // the best lap is over before this one
    EXPECT_NEAR(ghost->bestLapTime(), 10 * 0.02f, 1e-4f);
}

// Drives the boat for `seconds` at `forward` and `sideways` m/s (its own axes).
void Slide(testing_support::SceneHarness& h, GameObject* boat, float forward, float sideways, float seconds) {
    // Adding a half before the cut to int rounds to the nearest step; a quotient such as 74.999
    // would otherwise lose one.
    const int steps = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int s = 0; s < steps; ++s) {
        Transform& t = boat->transform();
        // The boat is given no Rigidbody and is moved by hand: 15 m/s forward and 6 m/s sideways
        // become 0.3 m and 0.12 m a step.
        t.SetPosition(t.position() + (t.forward() * forward + t.right() * sideways) * 0.02f);
        h.Step();
    }
}

TEST_F(Presentation, DriftScoresOnlySidewaysSlidesWhileMoving) {
    struct Case {
        float forward, sideways;
        bool scores;
    };
    const Case cases[] = {
        {20.f, 0.f, false},  // straight line
        {20.f, 1.f, false},  // below the slide threshold
        {0.f, 1.f, false},   // slow crab
        {15.f, 6.f, true},   // a real drift
        {0.f, 8.f, true},    // pure slide, fast enough
    };
    // Every case has a boat of its own, so neither points nor a running drift can pass from one
    // row to the next.
    for (const Case& c : cases) {
        GameObject* boat = Make("Boat");
        auto* d = boat->AddComponent<DriftPoints>();
        harness.Step();
        Slide(harness, boat, c.forward, c.sideways, 1.f);
        EXPECT_EQ(d->drifting(), c.scores) << c.forward << " " << c.sideways;
        // The slide has not been straightened out yet, so points show up in the running drift and
        // not in the total.
        EXPECT_EQ(d->currentDriftPoints() > 0, c.scores) << c.forward << " " << c.sideways;
        harness.world().Destroy(boat);
        harness.Step();
    }
}

TEST_F(Presentation, DriftBanksPointsWithMultiplierAndRanksThem) {
    GameObject* boat = Make("Boat");
    auto* d = boat->AddComponent<DriftPoints>();
    harness.Step();
    Slide(harness, boat, 15.f, 6.f, 1.f);  // 1 s at 6 m/s sideways, multiplier 1: about 60 points
    EXPECT_EQ(d->multiplier(), 1);
    EXPECT_NEAR(d->currentDriftPoints(), 60, 2);
    EXPECT_EQ(d->status(), "Drifting");
    Slide(harness, boat, 15.f, 6.f, 1.5f);  // past 2 s the multiplier is 2
    EXPECT_EQ(d->multiplier(), 2);
    const int drift = d->currentDriftPoints();
    // At the first second's rate 2.5 s would bring about 150 points, so a higher score shows that
    // the multiplier was counted in.
    EXPECT_GT(drift, 150);
    EXPECT_EQ(d->totalDriftPoints(), 0);    // not banked while the drift goes on
    Slide(harness, boat, 15.f, 0.f, 0.5f);  // straightened up: the drift ends
    EXPECT_FALSE(d->drifting());
    EXPECT_EQ(d->status(), "");
    EXPECT_NEAR(d->totalDriftPoints(), drift, 2);
    // There has been one drift only, so the best drift and the total are the same number.
    EXPECT_EQ(d->bestDriftPoints(), d->totalDriftPoints());
    // The two slides follow each other without a break and count as one drift of 1 + 1.5 = 2.5 s.
    EXPECT_NEAR(d->longestDrift(), 2.5f, 0.05f);
    EXPECT_EQ(d->currentDriftPoints(), 0);

    struct Rank {
        int points;
        DriftPoints::Medal medal;
    };
    // The limits are passed as gold, silver, bronze, and reaching one is enough: 999 earns
    // nothing, 1000 is bronze, 9999 is still silver.
    for (const Rank& r : {Rank{0, DriftPoints::Medal::None}, Rank{999, DriftPoints::Medal::None},
                          Rank{1000, DriftPoints::Medal::Bronze}, Rank{5000, DriftPoints::Medal::Silver},
                          Rank{9999, DriftPoints::Medal::Silver}, Rank{10000, DriftPoints::Medal::Gold}})
        EXPECT_EQ(DriftPoints::Rank(r.points, 10000, 5000, 1000), r.medal) << r.points;
    // Setting the bronze limit to the exact total checks that medal() uses the component's own
    // limits, and that an equal score is enough there too.
    d->bronzeDriftPoints = d->totalDriftPoints();
    EXPECT_EQ(d->medal(), DriftPoints::Medal::Bronze);
}

TEST_F(Presentation, NameTagAndPointerFollowTheirRacer) {
    GameObject* boat = Make("Boat");
    GameObject *tagObject = Make("NameTag"), *pointerObject = Make("Pointer");
    tagObject->AddComponent<Text>();
    auto* tag = tagObject->AddComponent<RacerNameTag>();
    auto* pointer = pointerObject->AddComponent<RacerPointer>();
    // Follow passes the name on to the Text beside the tag, so both must carry it before any step
    // has run.
    tag->Follow(boat, "Marlow");
    pointer->Follow(boat);
    EXPECT_EQ(tag->racerName, "Marlow");
    EXPECT_EQ(tagObject->GetComponent<Text>()->text(), "Marlow");
    boat->transform().SetPositionAndRotation({10.f, 0.f, 5.f}, Quat::Euler(0.f, 90.f, 0.f));
    harness.Step();
    const Vector3 tp = tagObject->transform().position(), pp = pointerObject->transform().position();
    EXPECT_NEAR(tp.x, 10.f, 1e-4f);
    // The boat is at height 0, so these are the offsets themselves: the tag hangs 3 above it and
    // the pointer 4.
    EXPECT_NEAR(tp.y, 3.f, 1e-4f);
    EXPECT_NEAR(tp.z, 5.f, 1e-4f);
    EXPECT_NEAR(pp.y, 4.f, 1e-4f);
    EXPECT_NEAR(pointerObject->transform().forward().x, 1.f, 1e-4f);  // turned with the boat
    harness.world().Destroy(boat);
    // Nobody destroys the tag or the pointer here; they have to go by themselves within two steps
    // of losing their racer.
    harness.Step(2);
    EXPECT_EQ(GameObject::Find("NameTag"), nullptr);
    EXPECT_EQ(GameObject::Find("Pointer"), nullptr);
}

TEST_F(Presentation, PointerTakesTheRacersLevelHeadingAllRound) {
    GameObject* boat = Make("Boat");
    auto* pointer = Make("Pointer")->AddComponent<RacerPointer>();
    pointer->Follow(boat);
    // Headings round the circle (near the turn-about too), the boat pitched: the pointer stays level.
    for (const float yaw : {0.f, 45.f, 90.f, 160.f, 179.f, 180.f, 181.f, 215.f, -90.f, -170.f}) {
        boat->transform().SetRotation(Quat::Euler(20.f, yaw, 0.f));
        harness.Step();
        const Vector3 f = pointer->transform()->forward();
        const float a = yaw * Mathf::Deg2Rad;
        // A level heading has the forward (sin yaw, 0, cos yaw), so 90 degrees gives (1, 0, 0).
        // Copying the boat's whole rotation would tilt y by about 0.34, the sine of the 20 degree
        // pitch.
        EXPECT_NEAR(f.x, std::sin(a), 1e-4f) << yaw;
        EXPECT_NEAR(f.y, 0.f, 1e-4f) << yaw;
        EXPECT_NEAR(f.z, std::cos(a), 1e-4f) << yaw;
    }
}

TEST_F(Presentation, TimeTrialStartsItselfAfterItsDelay) {
    GameObject* boat = Make("Boat");
    int starts = 0;
    harness.Build([&] {
        auto* tt = boat->AddComponent<TimeTrialComponent>();
        // Delay and callback are set in the same Build as the component, so they are in place
        // before the first step.
        tt->startDelay = 0.5f;
        tt->onStart = [&] { ++starts; };
    });
    harness.StepSeconds(0.4f);
    EXPECT_EQ(starts, 0);
    // This brings the time to 0.6 s, past the 0.5 s delay; the further second below shows that the
    // start is not repeated.
    harness.StepSeconds(0.2f);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(boat->GetComponent<TimeTrialComponent>()->started());
    harness.StepSeconds(1.f);
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace presentation_test
