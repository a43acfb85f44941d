// Jump pads on a classic player ship: the engine boost and its end, the
// score, the follow camera's pull-back, and hard knocks costing hits.
#include <gtest/gtest.h>

#include <string>

#include "LegacyRace.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/legacy/RotationDisco.h"
#include "platform/vehicle/ChaseCamera.h"

using namespace engine;
using legacy_test::LegacyRace;
using testing_support::SceneHarness;

namespace {

// Shared setup for the pad tests: a race already under way, the ship with a RotationDisco, and the
// engine values read before any pad is hit. Tests hand the pad to OnTriggerEnter themselves, so
// nothing depends on steering the ship into it.
struct PadRace {
    LegacyRace race;
    platform::ChaseCamera *far = nullptr, *near = nullptr;
    GameObject* ship = nullptr;
    platform::VehicleController* vc = nullptr;
    game::RotationDisco* disco = nullptr;
    Collider* pad = nullptr;
    float torque = 0.f, minRpm = 0.f, maxRpm = 0.f;

    explicit PadRace(SceneHarness& h) : race(h) {
        far = race.far->AddComponent<platform::ChaseCamera>();
        near = race.near->AddComponent<platform::ChaseCamera>();
        // The ship is fetched after this wait because the manager spawns it while the scene steps,
        // not while it is built. By 20 s the go signal and the forced far camera at 10 s are both
        // past, so neither disturbs a measurement.
        h.StepUntil([] { return Time::time() > 20.f; });  // racing, the far camera selected
        ship = race.gm->CurrentPlayerVehicle.get();
        vc = ship->GetComponent<platform::VehicleController>();
        h.Build([&] {
            disco = ship->AddComponent<game::RotationDisco>();
            GameObject* g = h.Create("JumpPad");
            g->tag = "jump";
            auto* box = g->AddComponent<BoxCollider>();
            box->isTrigger = true;
            pad = box;
        });
        // A step runs with the new component in place before the baseline is read, so the later
        // comparisons start from settled engine values.
        h.Step(1);
        torque = vc->engineTorque;
        minRpm = vc->minEngineRpm;
        maxRpm = vc->maxEngineRpm;
    }
    std::string Score() const { return LegacyRace::Hud("points/Score")->GetComponent<Text>()->text(); }
};

// Waits are counted from one saved start time, not from the previous wait, so the small overshoot
// of a step does not add up over several calls.
void After(SceneHarness& h, float from, float seconds) {
    h.StepUntil([from, seconds] { return Time::time() >= from + seconds; });
}

}  // namespace

TEST(ClassicJumpPad, BoostsForThreeSecondsScoresTenAndPullsTheCameraBack) {
    SceneHarness h;
    PadRace r(h);
    const float farHeight = r.far->height, farDistance = r.far->distance, farDamping = r.far->heightDamping;
    const float t0 = Time::time();
    r.disco->OnTriggerEnter(r.pad);
    // Torque is set to a flat 1000, while the two rpm limits are raised from their old values. The
    // overlap test relies on this difference.
    EXPECT_EQ(r.vc->engineTorque, 1000.f);
    EXPECT_EQ(r.vc->minEngineRpm, r.minRpm + 1000.f);
    EXPECT_EQ(r.vc->maxEngineRpm, r.maxRpm + 1500.f);
    // The camera values are read a moment after the hit, not in the same call as the engine
    // values.
    After(h, t0, 0.15f);
    EXPECT_EQ(r.far->height, farHeight + 2.f);
    EXPECT_EQ(r.far->distance, farDistance + 3.f);
    EXPECT_EQ(r.far->heightDamping, farDamping + 5.f);
    After(h, t0, 2.9f);
    EXPECT_EQ(r.vc->engineTorque, 1000.f);
    // The ten points are paid when the boost ends, not at the hit: the label still reads 0 at 2.9
    // s and reads 10 at 3.05 s.
    EXPECT_EQ(r.Score(), "0");
    After(h, t0, 3.05f);
    EXPECT_EQ(r.vc->engineTorque, r.torque);
    EXPECT_EQ(r.vc->minEngineRpm, r.minRpm);
    EXPECT_EQ(r.vc->maxEngineRpm, r.maxRpm);
    EXPECT_EQ(r.race.gm->CurrentScore, 10.f);
    EXPECT_EQ(r.Score(), "10");
    // The camera outlasts the engine boost: it is back at its exact starting values about five
    // seconds after the hit, two seconds after the engine.
    After(h, t0, 5.05f);
    EXPECT_EQ(r.far->height, farHeight);
    EXPECT_EQ(r.far->distance, farDistance);
    EXPECT_EQ(r.far->heightDamping, farDamping);
    EXPECT_EQ(r.near->height, 2.5f);  // the other camera was never touched
}

TEST(ClassicJumpPad, OverlappingPadsGiveTheEngineBackAfterTheLast) {
    SceneHarness h;
    PadRace r(h);
    const float t0 = Time::time();
    r.disco->OnTriggerEnter(r.pad);
    After(h, t0, 1.f);
    r.disco->OnTriggerEnter(r.pad);
    // The rpm raise stacks, 1500 + 1500 = 3000, but the torque stays at 1000 with two boosts
    // running.
    EXPECT_EQ(r.vc->maxEngineRpm, r.maxRpm + 3000.f);
    After(h, t0, 3.05f);  // the first boost ends, the second still runs
    EXPECT_EQ(r.vc->engineTorque, 1000.f);
    EXPECT_EQ(r.disco->boostsRunning(), 1);
    // The second pad was hit at 1 s, so its three seconds end at 4 s. Only then may the saved
    // engine values return, and each pad has paid its ten points by now.
    After(h, t0, 4.05f);
    EXPECT_EQ(r.vc->engineTorque, r.torque);
    EXPECT_EQ(r.vc->minEngineRpm, r.minRpm);
    EXPECT_EQ(r.vc->maxEngineRpm, r.maxRpm);
    EXPECT_EQ(r.Score(), "20");
}

TEST(ClassicJumpPad, ACameraChangeMidJumpLeavesBothCamerasAsTheyWere) {
    SceneHarness h;
    PadRace r(h);
    const float farHeight = r.far->height, nearHeight = r.near->height;
    const float nearDistance = r.near->distance;
    const float t0 = Time::time();
    r.disco->OnTriggerEnter(r.pad);
    // One second is inside the pull-back, so the far camera is still moved out when the player
    // switches away. The later restore must reach that camera and leave the newly selected one
    // alone.
    After(h, t0, 1.f);
    r.race.cams->CameraChange_Click();  // the player camera from now on
    After(h, t0, 5.1f);
    EXPECT_EQ(r.far->height, farHeight);
    EXPECT_EQ(r.near->height, nearHeight);
    EXPECT_EQ(r.near->distance, nearDistance);
}

// One knock: the tag of the object hit, the ship's speed in metres per second, and the hits left
// out of the five a race starts with.
struct KnockCase {
    const char* name;
    const char* tag;
    float speed;
    int hitsLeft;
};

class ClassicKnocks : public ::testing::TestWithParam<KnockCase> {};

TEST_P(ClassicKnocks, HardKnocksCostAHit) {
    const KnockCase& c = GetParam();
    SceneHarness h;
    PadRace r(h);
    GameObject* rock = h.Create("Rock");
    rock->tag = c.tag;
    auto* body = r.ship->GetComponent<Rigidbody>();
    // The speed is put on the ship's own body, as the collision below carries just the other
    // object. No step runs in between, so physics cannot change it before the call.
    body->SetVelocity({0.f, 0.f, c.speed});
    Collision hit;
    hit.gameObject = rock;
    r.disco->OnCollisionEnter(hit);
    EXPECT_EQ(r.race.gm->totalhits, c.hitsLeft);
}

// The same speed of 8 costs a hit on an untagged object and none on one tagged ignore; 1.5 is too
// slow to count.
INSTANTIATE_TEST_SUITE_P(Cases, ClassicKnocks,
                         ::testing::Values(KnockCase{"Hard", "Untagged", 8.f, 4},
                                           KnockCase{"Soft", "Untagged", 1.5f, 5},
                                           KnockCase{"Ignored", "ignore", 8.f, 5}),
                         [](const ::testing::TestParamInfo<KnockCase>& i) { return i.param.name; });

TEST(ClassicJumpPad, EveryStepClearsTheBodysLocksAndTheSlowMotion) {
    SceneHarness h;
    PadRace r(h);
    auto* body = r.ship->GetComponent<Rigidbody>();
    // Both values are set from outside as leftovers of some other effect, and stepping alone must
    // clear them.
    body->constraints = FreezeRotation;
    Time::SetTimeScale(0.5f);
    h.Step(3);
    EXPECT_EQ(body->constraints, static_cast<uint32_t>(ConstraintsNone));
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(ClassicJumpPad, InTheAirTheShipLevelsTowardUprightAtItsHeading) {
    SceneHarness h;
    PadRace r(h);
    r.ship->transform().SetPositionAndRotation({0.f, 40.f, 0.f}, Quat::Euler(0.f, 30.f, 40.f));
    // With both velocities at zero, any turn seen afterwards comes from the levelling and not from
    // spin the ship already had.
    r.ship->GetComponent<Rigidbody>()->SetVelocity({0.f, 0.f, 0.f});
    r.ship->GetComponent<Rigidbody>()->SetAngularVelocity({0.f, 0.f, 0.f});
    h.Step(12);  // about ten physics steps, all in the air
    const Vector3 e = r.ship->transform().eulerAngles();
    // Euler angles may come back as 0 to 360, so a small lean to the other side, say 355, is
    // folded to 5 before the comparison. The roll must at least halve from its starting 40.
    const float roll = e.z > 180.f ? 360.f - e.z : e.z;
    EXPECT_LT(roll, 20.f);
    EXPECT_NEAR(e.y, 30.f, 3.f);
}
