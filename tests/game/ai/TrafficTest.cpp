// Water traffic: what the three rays see, how the speed follows, the stop on
// contact with the player and the delayed restart, the jump back to the
// restart point, paths a boat cannot follow, and the group switch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/CrowdController.h"
#include "game/ai/TrafficAlert.h"
#include "game/ai/WaterAITraffic.h"
#include "game/ai/trafficcontrol.h"
#include "support/SceneHarness.h"

namespace traffic_test {

using namespace engine;
using game::WaterAITraffic;

// Fixture for the traffic tests. gtest builds a new instance for each test, so scenes and tags do
// not carry over. A test builds its objects first, adjusts the public fields of the returned
// component, then steps the harness and reads the same fields back.
class Traffic : public ::testing::Test {
protected:
    // Physics settings are global, so they are put back before each test; values left by an
    // earlier test would otherwise change the contacts and ray hits here.
    Traffic() { Physics::ResetSettings(); }

    // A traffic boat (kinematic body, 3 x 2 x 9 m box) heading `yaw`, with a
    // path of the given points; the boat heads for point `current`.
    WaterAITraffic* Boat(Vector3 at, float yaw, std::vector<Vector3> points, int current = 0) {
        WaterAITraffic* t = nullptr;
        // The component pointer is filled in by reference inside the lambda, and the path, tags
        // and lights are set there too, so the boat is fully wired before any frame runs.
        harness.Build([&] {
            GameObject* path = harness.Create("Path");
            // The points become children of the path object in list order. That order is what the
            // boat follows, so `current` and RestartingPoint are indexes into `points`.
            for (size_t i = 0; i < points.size(); ++i) {
                GameObject* p = harness.Create("Point" + std::to_string(i), path);
                p->transform().SetPosition(points[i]);
            }
            GameObject* boat = harness.Create("TrafficBoat");
            boat->tag = "Traffic";
            boat->transform().SetPositionAndRotation(at, Quat::Euler(0.f, yaw, 0.f));
            auto* rb = boat->AddComponent<Rigidbody>();
            rb->isKinematic = true;
            rb->useGravity = false;
            auto* box = boat->AddComponent<BoxCollider>();
            // The hull spans 1.5 m to each side, 4.5 m fore and aft, and from -0.2 to 1.8 m in
            // height. The ray and contact distances in the tests below depend on these numbers.
            box->center = {0.f, 0.8f, 0.f};
            box->size = {3.f, 2.f, 9.f};
            boat->AddComponent<AudioSource>()->clip = AudioLibrary::Clip("TrafficHorn");
            t = boat->AddComponent<WaterAITraffic>();
            t->PathGroup = path;
            t->currentPathObject = current;
            t->PlayerTag = "Player";
            t->AITrafficTag = "Traffic";
            GameObject* light = harness.Create("BreakLight", boat);
            // Both lights start switched off, so a test that finds one active knows it was
            // switched on while the frames ran.
            light->SetActive(false);
            t->BreakLight = light;
            t->Headlight = harness.Create("Headlight", boat);
            t->Headlight->SetActive(false);
        });
        return t;
    }

    // A thin upright post: a static box with a tag.
    GameObject* Post(Vector3 at, const std::string& tag, Vector3 size = {0.4f, 3.f, 0.4f}) {
        // There is no rigidbody, so the post stays put. Its default half depth of 0.2 m puts the
        // near face of a post at z = 5 at 4.8 m from the origin.
        GameObject* g = harness.Create("Post");
        g->tag = tag;
        g->transform().SetPosition(at);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }

    testing_support::SceneHarness harness;
};

// A path far ahead that the boat never reaches in these tests.
const std::vector<Vector3> kFarAhead{{0.f, 0.f, 1000.f}, {0.f, 0.f, 2000.f}};

// The side rays start 1.7 m out, 0.2 m clear of the 1.5 m half width. Heading 90 degrees shows
// that the offsets turn with the boat. The left origin sits at height 0, the other two at height
// 1.
TEST_F(Traffic, RayOriginsSitBesideTheHullWhicheverWayItHeads) {
    WaterAITraffic* t = Boat({0.f, 0.f, 0.f}, 90.f, kFarAhead);  // heading +X, right is -Z
    harness.Step(1);
    EXPECT_NEAR(glm::length(t->MiddleRayCastposition - Vector3(0.f, 1.f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(t->LeftRayCastPosition - Vector3(0.f, 0.f, 1.7f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(t->RightRaycastPostion - Vector3(0.f, 1.f, -1.7f)), 0.f, 1e-4f);
}

struct SenseCase {
    const char* what;
    float yaw;         // heading of the boat at the origin
    Vector3 obstacle;  // where a post stands (none when tag is empty)
    const char* tag;
    bool brakes, playerAhead;
};

// The rays reach 6 m from the boat's centre: a post at 5 m has its face at 4.8 m and is met, one
// at 8 m has it at 7.8 m and is not. Posts at 1.7 m to the side cover 1.5 to 1.9 m, so the middle
// ray misses them and a side ray must find them.
const SenseCase kSense[] = {
    {"clear water", 0.f, {}, "", false, false},
    {"player dead ahead", 0.f, {0.f, 1.f, 5.f}, "Player", true, true},
    {"traffic dead ahead", 0.f, {0.f, 1.f, 5.f}, "Traffic", true, false},
    {"player ahead on the right", 0.f, {1.7f, 1.f, 5.f}, "Player", true, true},
    {"player ahead on the left", 0.f, {-1.7f, 0.5f, 5.f}, "Player", true, true},
    {"player on the right heading along x", 90.f, {5.f, 1.f, -1.7f}, "Player", true, true},
    {"player beyond the rays", 0.f, {0.f, 1.f, 8.f}, "Player", false, false},
    {"player behind", 0.f, {0.f, 1.f, -7.f}, "Player", false, false},
    {"untagged rock ahead", 0.f, {0.f, 1.f, 5.f}, "Untagged", false, false},
};

class Sensing : public Traffic, public ::testing::WithParamInterface<SenseCase> {};

TEST_P(Sensing, BrakesForWhatTheRaysMeet) {
    const SenseCase& c = GetParam();
    WaterAITraffic* t = Boat({0.f, 0.f, 0.f}, c.yaw, kFarAhead);
    // An empty tag has the terminating null as its first character, so no post is placed for the
    // clear water case.
    if (*c.tag) Post(c.obstacle, c.tag);
    harness.Step(1);
    EXPECT_EQ(t->ApplyBrakes, c.brakes);
    EXPECT_EQ(t->PlayerAhead, c.playerAhead);
    EXPECT_EQ(t->BreakLight->activeSelf(), c.brakes);  // the brake light shows the braking
}

INSTANTIATE_TEST_SUITE_P(Cases, Sensing, ::testing::ValuesIn(kSense), [](const auto& p) {
    std::string n = p.param.what;
    // gtest accepts letters, digits and underscores in parameter names, so "player behind" becomes
    // "player_behind". The cast matters because isalnum is undefined for negative char values.
    // Names must also stay unique after the replacement.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The two flags follow different rules: a hit on something untagged releases the brakes but leaves
// PlayerAhead as it was. Code that reads PlayerAhead can therefore see true while the boat is not
// braking.
TEST_F(Traffic, AnUntaggedHitKeepsTheLastPlayerSighting) {
    WaterAITraffic* t = Boat({0.f, 0.f, 0.f}, 0.f, kFarAhead);
    GameObject* player = Post({0.f, 1.f, 5.f}, "Player");
    harness.Step(1);
    ASSERT_TRUE(t->PlayerAhead);
    // Only the tag changes; the collider stays at 5 m, so the ray still hits something. Moving the
    // post away would test clear water instead.
    player->tag = "Untagged";  // now just something in the way
    harness.Step(1);
    EXPECT_FALSE(t->ApplyBrakes);
    EXPECT_TRUE(t->PlayerAhead);
}

TEST_F(Traffic, SpeedClosesAShareOfTheGapEachFrame) {
    // SensorLength 6 at 1/60 s: braking closes 10 % of the gap to 0, cruising
    // 6 / 60 / 15 of the gap to carSpeed.
    const float dt = 1.f / 60.f;
    // The cruising boat is 50 m to the side, so its rays cannot meet the post that makes the other
    // one brake, and both cases fit in a single frame.
    WaterAITraffic* cruising = Boat({50.f, 0.f, 0.f}, 0.f, {{50.f, 0.f, 1000.f}, {50.f, 0.f, 2000.f}});
    WaterAITraffic* braking = Boat({0.f, 0.f, 0.f}, 0.f, kFarAhead);
    Post({0.f, 1.f, 5.f}, "Traffic");
    for (WaterAITraffic* t : {cruising, braking}) {
        t->carSpeed = 8.f;
        t->currentSpeed = 5.f;
    }
    harness.Step(1);
    // With dt * 6 = 0.1, braking takes 5 m/s to 4.5 and cruising takes it to 5 + 3 * 0.1 / 15 =
    // 5.02. The shares scale with dt, so the expected values hold for a 1/60 s step.
    const float slower = 5.f * (1.f - dt * 6.f), faster = 5.f + (8.f - 5.f) * dt * 6.f / 15.f;
    EXPECT_NEAR(braking->currentSpeed, slower, 1e-4f);
    EXPECT_NEAR(cruising->currentSpeed, faster, 1e-4f);
    // Each moves by its new speed over the frame.
    EXPECT_NEAR(braking->transform()->position().z, slower * dt, 1e-4f);
    // The speed is updated before the move: the cruising boat covers 5.02 / 60 m, not 5 / 60 m.
    // Swapping the two steps would fail here.
    EXPECT_NEAR(cruising->transform()->position().z, faster * dt, 1e-4f);
}

TEST_F(Traffic, TwoBoatsFacingEachOtherBothBrake) {
    WaterAITraffic* a = Boat({0.f, 0.f, 0.f}, 0.f, kFarAhead);
    // The bows are at z = 4.5 and 5.5, so each 6 m ray reaches 0.5 m into the other hull. Losing a
    // tenth of 3 m/s per frame, each boat drifts at most 0.05 * (0.9 + 0.81 + ...) = 0.45 m, which
    // leaves the 1 m gap open.
    WaterAITraffic* b = Boat({0.f, 0.f, 10.f}, 180.f, {{0.f, 0.f, -1000.f}, {0.f, 0.f, -2000.f}});
    a->currentSpeed = b->currentSpeed = 3.f;
    harness.Step(1);
    EXPECT_TRUE(a->ApplyBrakes);
    EXPECT_TRUE(b->ApplyBrakes);
    EXPECT_FALSE(a->PlayerAhead);
    // After 120 frames the speed is 3 * 0.9^120, about 0.00001 m/s. It shrinks towards zero
    // without reaching it, hence the small limit rather than a test for zero.
    harness.StepSeconds(2.f);
    EXPECT_LT(a->currentSpeed, 0.01f);
    EXPECT_LT(b->currentSpeed, 0.01f);
}

TEST_F(Traffic, LastPointJumpsBackToTheRestartPointKeepingTheHeading) {
    const std::vector<Vector3> path{{5.f, 0.f, 0.f}, {5.f, 0.f, 20.f}, {0.f, 0.f, 40.f}};
    // The boat starts about 0.54 m from the last point, near enough to count as having reached it
    // in the first frame.
    WaterAITraffic* t = Boat({0.2f, 0.f, 39.5f}, 0.f, path, 2);  // on the last point
    t->RestartingPoint = 1;
    t->carSpeed = 0.f;
    const Quaternion before = t->transform()->rotation();
    harness.Step(1);
    EXPECT_EQ(t->currentPathObject, 1);
    const Vector3 p = t->transform()->position();
    EXPECT_NEAR(p.x, 5.f, 1e-4f);  // a teleport, not a drive
    EXPECT_NEAR(p.z, 20.f, 1e-4f);
    // Standing on its target, it has no direction to turn to: the heading stays.
    EXPECT_LT(Quat::Angle(before, t->transform()->rotation()), 0.01f);
    // Normalizing a zero-length direction would give NaN, which would then spread through the
    // rotation into later frames.
    EXPECT_FALSE(std::isnan(t->transform()->rotation().w));
    // The next frame it heads on for the point after it, turning about y only.
    harness.Step(1);
    EXPECT_EQ(t->currentPathObject, 2);
    harness.StepSeconds(5.f);
    const Vector3 e = t->transform()->eulerAngles();
    // A whole turn counts as zero, so an angle given as 360 passes as well as 0.
    EXPECT_NEAR(std::fmod(e.x, 360.f), 0.f, 0.01f);
    EXPECT_NEAR(std::fmod(e.z, 360.f), 0.f, 0.01f);
    const Vector3 toTarget = glm::normalize(Vector3(-5.f, 0.f, 20.f));
    // The target lies about 14 degrees off the old heading, where the dot product is 0.97. Passing
    // 0.99 needs the boat to have turned to within about 8 degrees.
    EXPECT_GT(glm::dot(t->transform()->forward(), toTarget), 0.99f);
}

// The walk is depth first, a parent before its children: A1 follows A and comes before C. The
// inactive B is left out, and so is the group object itself.
TEST_F(Traffic, PathBuiltFromActivePointsInHierarchyOrder) {
    WaterAITraffic* t = nullptr;
    harness.Build([&] {
        GameObject* group = harness.Create("Group");
        GameObject* a = harness.Create("A", group);
        harness.Create("A1", a);
        harness.Create("B", group)->SetActive(false);
        harness.Create("C", group);
        GameObject* boat = harness.Create("Boat");
        t = boat->AddComponent<WaterAITraffic>();
        t->PathGroup = group;
    });
    harness.Step(1);
    std::vector<std::string> names;
    for (const auto& p : t->path) names.push_back(p->name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "C"}));
}

struct BadPath {
    const char* what;
    int points, current, restart;
};
// With three points the valid indexes are 0 to 2, so 3 is the first one past the end. The empty
// path fails even with both indexes at 0.
const BadPath kBadPaths[] = {
    {"no points", 0, 0, 0},
    {"restart point past the end", 3, 0, 3},
    {"negative restart point", 3, 0, -1},
    {"current point past the end", 3, 5, 0},
};

class UnusablePath : public Traffic, public ::testing::WithParamInterface<BadPath> {};

TEST_P(UnusablePath, BoatStaysStillAndOneLineIsLogged) {
    const BadPath& c = GetParam();
    std::vector<Vector3> points;
    // The points lie straight ahead at z = 10, 20 and 30 and the boat is given speed below, so a
    // boat that wrongly accepted the path would visibly leave the origin.
    for (int i = 0; i < c.points; ++i) points.push_back({0.f, 0.f, 10.f * static_cast<float>(i + 1)});
    WaterAITraffic* t = Boat({0.f, 0.f, 0.f}, 0.f, points, c.current);
    t->RestartingPoint = c.restart;
    t->currentSpeed = t->carSpeed = 5.f;
    Log::Capture log;
    harness.StepSeconds(1.f);
    EXPECT_EQ(t->transform()->position(), Vector3(0.f));
    // A full second of frames runs under the capture, so a single line also shows that the message
    // is not repeated each frame.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("not moving"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusablePath, ::testing::ValuesIn(kBadPaths), [](const auto& p) {
    std::string n = p.param.what;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(Traffic, ContactWithThePlayerStopsItUntilSixSecondsAfterItEnds) {
    WaterAITraffic* t = Boat({0.f, 0.f, 0.f}, 0.f, kFarAhead);
    t->carSpeed = 0.f;
    GameObject* player = nullptr;
    harness.Build([&] {
        player = harness.Create("PlayerBoat");
        player->tag = "Player";
        player->transform().SetPosition({2.f, 0.8f, 0.f});  // touching the side
        auto* rb = player->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->constraints = FreezeAll;  // stays in touch until moved by hand
        GameObject* hull = harness.Create("Hull", player);
        // The collider sits on a child while the tag and rigidbody are on the root, so the contact
        // has to be traced back to the root to be known as the player. The hull's side is at x =
        // 1.25, 0.25 m inside the traffic boat.
        hull->AddComponent<BoxCollider>()->size = {1.5f, 1.f, 4.f};
    });
    harness.StepSeconds(0.1f);
    EXPECT_TRUE(t->stop);
    EXPECT_TRUE(t->Colliding);
    // Away again: the boat waits six seconds before it may clear its brakes.
    player->transform().SetPosition({40.f, 0.8f, 0.f});
    player->GetComponent<Rigidbody>()->SetVelocity(Vec3::zero);
    harness.StepSeconds(0.1f);
    EXPECT_FALSE(t->Colliding);
    EXPECT_TRUE(t->stop);
    // About 5.6 s have passed since the contact ended, still short of the six. The next second
    // brings it to about 6.6 s, when the stop must be gone.
    harness.StepSeconds(game::WaterAITraffic::kRestartDelay - 0.5f);
    EXPECT_TRUE(t->stop);
    harness.StepSeconds(1.f);
    EXPECT_FALSE(t->stop);
}

TEST_F(Traffic, StartMovingWaitsWhileTheContactLasts) {
    WaterAITraffic* t = Boat({0.f, 0.f, 0.f}, 0.f, kFarAhead);
    t->stop = t->Colliding = true;
    // Called directly with the flags set by hand and no real contact in the scene. While Colliding
    // is set, the call leaves the stop in place and schedules itself again by name; the later
    // scheduled call finds the flag cleared and releases the boat.
    t->StartMoving();
    EXPECT_TRUE(t->stop);
    EXPECT_TRUE(t->IsInvoking("StartMoving"));  // tried again six seconds on
    t->Colliding = false;
    harness.StepSeconds(game::WaterAITraffic::kRestartDelay + 0.1f);
    EXPECT_FALSE(t->stop);
    EXPECT_FALSE(t->ApplyBrakes);
}

TEST_F(Traffic, PlayerAheadFlashesTheHeadlightsAndSoundsTheHorn) {
    WaterAITraffic* t = Boat({0.f, 0.f, 0.f}, 0.f, kFarAhead);
    auto* alert = t->gameObject()->AddComponent<game::TrafficAlert>();
    GameObject* player = Post({0.f, 1.f, 5.f}, "Player");
    AudioSource* horn = t->GetComponent<AudioSource>();
    harness.Step(2);
    EXPECT_TRUE(t->Headlight->activeSelf());
    EXPECT_FALSE(horn->isPlaying());
    harness.StepSeconds(alert->hornDelay + 0.02f);
    EXPECT_TRUE(horn->isPlaying());
    // The lights: on, off, on, off, half a second apart, then they stay off.
    ASSERT_LT(alert->hornDelay, 0.45f);
    // hornDelay cancels out: with the steps above, the lights are read about 0.58 s after the
    // start, then at 1.08, 1.58 and 2.58 s, clear of the half-second switches. The assertion
    // before it keeps this wait positive. The player stays ahead throughout, yet the flashing does
    // not start over.
    harness.StepSeconds(0.53f - alert->hornDelay);
    EXPECT_FALSE(t->Headlight->activeSelf());
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(t->Headlight->activeSelf());
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(t->Headlight->activeSelf());
    harness.StepSeconds(1.f);
    EXPECT_FALSE(t->Headlight->activeSelf());
    // Seen and gone again before the horn: the clear rays cancel it.
    horn->Stop();
    player->transform().SetPosition({0.f, 1.f, 100.f});
    // Two frames of clear water end the first sighting, so the post's return counts as a new one
    // and starts a new horn delay. It leaves again two frames later, before the horn is due.
    harness.Step(2);
    player->transform().SetPosition({0.f, 1.f, 5.f});
    harness.Step(2);
    player->transform().SetPosition({0.f, 1.f, 100.f});
    harness.StepSeconds(1.f);
    EXPECT_FALSE(horn->isPlaying());
}

// The hull overlaps the 4 m deep gate for 9 m of travel, about 27 frames at 20 m/s, so the group
// must change on the pass and not on each frame of overlap.
TEST_F(Traffic, EachPassOfThePlayersBoatTogglesTheGroupOnce) {
    GameObject *group = nullptr, *player = nullptr;
    game::trafficcontrol* control = nullptr;
    harness.Build([&] {
        group = harness.Create("TrafficGroup");
        GameObject* gate = harness.Create("TrafficSwitch");
        auto* box = gate->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {40.f, 10.f, 4.f};
        control = gate->AddComponent<game::trafficcontrol>();
        control->TrafficCars = group;
        player = harness.Create("PlayerBoat");
        player->tag = "Player";
        player->transform().SetPosition({0.f, 0.f, -30.f});
        auto* rb = player->AddComponent<Rigidbody>();
        rb->useGravity = false;
        harness.Create("Hull", player)->AddComponent<BoxCollider>()->size = {2.f, 1.f, 5.f};
        harness.Create("Hand-off")->AddComponent<game::CrowdController>();
    });
    // Starting inactive makes the expected states alternate true, false, true. An extra toggle in
    // a pass would leave the group in its old state and fail.
    group->SetActive(false);
    harness.Step(2);
    // The hand-off: the boat's hull carries the tag, the boat keeps its own.
    EXPECT_EQ(player->transform().Find("Hull")->gameObject()->tag, "crowdcontroller");
    EXPECT_EQ(player->tag, "Player");
    for (bool expected : {true, false, true}) {
        // Through the gate at 20 m/s and out the far side.
        player->GetComponent<Rigidbody>()->SetVelocity({0.f, 0.f, 20.f});
        // Three seconds at 20 m/s carry the boat 60 m, from z = -30 to about 30, well past the
        // gate, so trig has been cleared again by the time it is read.
        harness.StepSeconds(3.f);
        EXPECT_EQ(group->activeSelf(), expected);
        EXPECT_FALSE(control->trig);
        // Setting the position jumps back over the gate without driving through it. The velocity
        // is cleared so the boat waits at the start while two frames let physics take in the move.
        player->transform().SetPosition({0.f, 0.f, -30.f});
        player->GetComponent<Rigidbody>()->SetVelocity(Vec3::zero);
        harness.Step(2);
    }
}

}  // namespace traffic_test
