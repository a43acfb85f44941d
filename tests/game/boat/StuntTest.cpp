// The player boat's stunts and crates, the rails of the three stunt
// components, the side flip's camera and the jet ski's controller on a rail.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Vibration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "game/boat/BoatStunts.h"
#include "game/boat/PLayerCol.h"
#include "game/boat/SplineRampInfinity.h"
#include "game/boat/SplineRampJetski.h"
#include "game/state/PrefKeys.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/JetSkiController.h"
#include "support/SceneHarness.h"

namespace stunt_test {

using namespace engine;
using namespace game;

// One physics step per frame, so a frame is 0.02 s of the stunt.
constexpr float kStep = 0.02f;

// A player boat without water or gravity: only the stunt moves it.
struct BoatRig {
    BoatRig() : harness(kStep) {
        harness.Build([&] {
            boat = harness.Create("PlayerBoat");
            body = boat->AddComponent<Rigidbody>();
            body->useGravity = false;  // no water here: the boat floats where it is
            body->drag = PLayerCol::kNormalDrag;
            body->angularDrag = 0.5f;
            follower = boat->AddComponent<platform::SplineFollower>();
            follower->speed = 10.f;
            col = boat->AddComponent<PLayerCol>();
        });
        harness.Step();
    }

    // A trigger volume with a tag, as the course places them.
    Collider* Volume(const std::string& tag) {
        GameObject* g = harness.Create(tag + "Volume");
        g->tag = tag;
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {8.f, 6.f, 4.f};
        return box;
    }
    // A rail "SplineRampIn" volume with a straight 20 m spline along +Z.
    Collider* RailIn() {
        Collider* in = Volume("SplineRampIn");
        in->gameObject()->AddComponent<platform::Spline>()->SetPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
        return in;
    }
    // Steps `seconds` and returns the sum of the pushes seen (velocity
    // changes of more than 1 m/s in one step; drag takes far less).
    float StepCountingPushes(float seconds) {
        float pushes = 0.f;
        Vector3 last = body->velocity();
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int k = 0; k < steps; ++k) {
            harness.Step();
            const float change = glm::length(body->velocity() - last);
            if (change > 1.f) pushes += change;
            last = body->velocity();
        }
        return pushes;
    }

    testing_support::SceneHarness harness;
    GameObject* boat = nullptr;
    Rigidbody* body = nullptr;
    platform::SplineFollower* follower = nullptr;
    PLayerCol* col = nullptr;
};

class Stunts : public ::testing::Test, public BoatRig {};

// ------------------------------------------------------------------ the tag table

struct Moment {
    float t;            // seconds after the boat met the volume
    bool running;       // the stunt's own flag
    bool sprayOff;      // WaterParticleDisableBool
    float drag;
    uint32_t locks;
};
struct TagCase {
    const char* tag;
    bool onLeave;  // the reaction comes when the boat leaves the volume
    bool PLayerCol::*flag;
    int axis;          // turned about: 0 none, 1 up (yaw), 2 forward (roll)
    float turnRate;    // degrees per second, signed about that axis
    float pushes;      // the forward pushes of the whole stunt, m/s
    std::vector<Moment> moments;
};

TEST(StuntTags, EachTagRunsItsStuntAndEndsOnTime) {
    const uint32_t R = FreezeRotation, N = ConstraintsNone;
    const TagCase cases[] = {
        // Flat spin: locked and spinning 2.5 s, levelled with a push, spray back ~1 s after the last call.
        {"inAir", true, &PLayerCol::InAirBool, 1, 400.f, 30.f,
         {{0.1f, true, true, 0.5f, R}, {2.44f, true, true, 0.5f, R}, {2.6f, false, true, 0.05f, N},
          {6.2f, false, false, 0.05f, N}}},
        // Hop: pushed, locked 1 s, levelled with a second push.
        {"inAirShort", false, &PLayerCol::InAirShortBool, 0, 0.f, 40.f,
         {{0.1f, true, true, 0.5f, R}, {0.94f, true, true, 0.5f, R}, {1.1f, false, true, 0.05f, N},
          {3.3f, false, false, 0.05f, N}}},
        // Right roll: 2.3 s about the backward axis; locked until the first spray call at ~4.3 s.
        {"RightinAir", true, &PLayerCol::RightBool, 2, -400.f, 22.f,
         {{0.1f, true, true, 0.5f, R}, {2.24f, true, true, 0.5f, R}, {2.4f, false, true, 0.05f, R},
          {4.45f, false, false, 0.05f, N}}},
        // Left roll: 2.5 s about the forward axis; one push at its end, not one per scheduled call.
        {"LeftinAir", true, &PLayerCol::LeftBool, 2, 150.f, 20.f,
         {{0.1f, true, true, 0.4f, R}, {2.44f, true, true, 0.4f, R}, {2.6f, false, true, 0.05f, N},
          {4.65f, false, false, 0.05f, N}}},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.tag);
        BoatRig fresh;  // each stunt on a boat of its own
        Collider* v = fresh.Volume(c.tag);
        fresh.harness.Step();
        // Meeting the volume the other way does nothing.
        if (c.onLeave)
            fresh.col->OnTriggerEnter(v);
        else
            fresh.col->OnTriggerExit(v);
        EXPECT_FALSE(fresh.col->*c.flag);
        EXPECT_EQ(fresh.body->constraints, N);

        const float start = Time::time();
        const Vector3 before = fresh.body->velocity();
        if (c.onLeave)
            fresh.col->OnTriggerExit(v);
        else
            fresh.col->OnTriggerEnter(v);
        float pushes = glm::length(fresh.body->velocity() - before);  // the push at the volume itself
        // Turned angle half a second in.
        pushes += fresh.StepCountingPushes(0.5f);
        const Quaternion r = fresh.boat->transform().rotation();
        if (c.axis == 0) {
            EXPECT_LT(Quat::Angle(r, Quat::Identity()), 0.5f);
        } else {
            const Vector3 e = Quat::ToEuler(r);
            const float want = Mathf::Repeat(c.turnRate * (Time::time() - start), 360.f);
            EXPECT_LT(std::fabs(Mathf::DeltaAngle(c.axis == 1 ? e.y : e.z, want)), 8.1f);  // within a step
        }
        for (const Moment& m : c.moments) {
            SCOPED_TRACE(m.t);
            pushes += fresh.StepCountingPushes(m.t - (Time::time() - start));
            EXPECT_EQ(fresh.col->*c.flag, m.running);
            EXPECT_EQ(fresh.col->WaterParticleDisableBool, m.sprayOff);
            EXPECT_FLOAT_EQ(fresh.body->drag, m.drag);
            EXPECT_EQ(fresh.body->constraints, m.locks);
        }
        pushes += fresh.StepCountingPushes(3.f);
        EXPECT_NEAR(pushes, c.pushes, 0.5f);
        // Levelled in the end.
        EXPECT_LT(Math3::Angle(fresh.boat->transform().up(), Vec3::up), 5.f);
    }
}

// ------------------------------------------------------------------ rails

TEST_F(Stunts, RailCarriesTheBoatFromItsStartAndReleasesItAtTheOutVolume) {
    Collider* in = RailIn();
    Collider* out = Volume("SplineRampOut");
    harness.Step();
    follower->SetPosition(7.f);  // left over from an earlier ride
    col->OnTriggerEnter(in);
    EXPECT_EQ(follower->spline(), in->gameObject()->GetComponent<platform::Spline>());
    EXPECT_FLOAT_EQ(follower->position(), 0.f);
    EXPECT_TRUE(col->onRail());
    EXPECT_EQ(body->constraints, FreezeRotation);
    harness.StepSeconds(1.f);
    EXPECT_NEAR(boat->transform().position().z, 10.f, 0.3f);  // 10 m/s along the rail

    col->OnTriggerEnter(out);
    EXPECT_EQ(follower->spline(), nullptr);
    EXPECT_FALSE(col->onRail());
    EXPECT_EQ(body->constraints, FreezePositionX);  // held for 0.1 s
    harness.StepSeconds(0.16f);
    EXPECT_EQ(body->constraints, ConstraintsNone);
    EXPECT_FLOAT_EQ(body->drag, 5.f);  // 0.3 s of heavy drag
    const float pushes = StepCountingPushes(0.4f);
    EXPECT_FLOAT_EQ(body->drag, PLayerCol::kNormalDrag);
    EXPECT_NEAR(pushes, 25.f, 0.5f);
    // Free: the follower no longer moves it.
    boat->transform().SetPosition({50.f, 0.f, 50.f});
    harness.StepSeconds(0.2f);
    EXPECT_GT(boat->transform().position().x, 49.f);
}

TEST_F(Stunts, MissedOutVolumeStillReleasesTheBoatAtTheRailsEnd) {
    col->OnTriggerEnter(RailIn());
    harness.StepSeconds(2.1f);  // 20 m at 10 m/s: the end
    EXPECT_TRUE(StepCountingPushes(0.6f) > 20.f);  // released: held, braked, pushed 25
    EXPECT_EQ(follower->spline(), nullptr);
    EXPECT_FALSE(col->onRail());
    EXPECT_EQ(body->constraints, ConstraintsNone);
    EXPECT_FLOAT_EQ(body->drag, PLayerCol::kNormalDrag);
}

TEST_F(Stunts, RespawnMidRailOrMidStuntClearsTheRideAndTheLocks) {
    Collider* in = RailIn();
    Collider* spin = Volume("inAir");
    harness.Step();
    col->OnTriggerEnter(in);
    col->OnTriggerExit(spin);
    harness.StepSeconds(0.6f);
    // As the race respawns a boat: the stunts cleared, the body stopped and put back.
    BoatStunts::ClearForRespawn(boat);
    body->SetVelocity(Vec3::zero);
    body->SetAngularVelocity(Vec3::zero);
    boat->transform().SetPositionAndRotation({100.f, 0.f, -40.f}, Quat::Identity());
    EXPECT_EQ(follower->spline(), nullptr);
    EXPECT_FALSE(col->onRail() || col->InAirBool || col->WaterParticleDisableBool || col->resetCarBool);
    EXPECT_EQ(body->constraints, ConstraintsNone);
    harness.StepSeconds(3.f);  // nothing pending comes back
    EXPECT_NEAR(glm::length(boat->transform().position() - Vector3(100.f, 0.f, -40.f)), 0.f, 0.5f);
    EXPECT_LT(Quat::Angle(boat->transform().rotation(), Quat::Identity()), 0.5f);
    EXPECT_FALSE(col->WaterParticleDisableBool);
}

TEST_F(Stunts, RailVolumeWithoutASplineLeavesTheBoatDrivingWithItsRotationLocked) {
    col->OnTriggerEnter(Volume("SplineRampIn"));
    EXPECT_EQ(follower->spline(), nullptr);
    EXPECT_FALSE(col->onRail());
    harness.StepSeconds(1.f);
    EXPECT_EQ(body->constraints, FreezeRotation);
}

// ------------------------------------------------------------------ crates

TEST_F(Stunts, CrateBreaksWithTheEffectAndVibratesOnlyWhenAllowed) {
    Templates::Register("Test/Impact", [](GameObject& root) { root.name = "Impact"; });
    col->Metal_effectPrefab = "Test/Impact";
    struct Case {
        const char* setting;  // "Vibration" as stored, or null for never stored
        int vibrations;
    } cases[] = {{nullptr, 0}, {"1", 1}, {"0", 0}};  // never stored first: a fresh store
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        if (c.setting) PrefStore::SetInt(keys::Vibration, std::atoi(c.setting));
        // The tag sits on the crate; its collider on a child model.
        Ref<GameObject> crate = harness.Create("Crate" + std::to_string(n++));
        crate->tag = "crate";
        GameObject* model = harness.Create("Model", crate.get());
        model->AddComponent<BoxCollider>();
        harness.Step();
        Vibration::ResetCount();
        Collision hit;
        hit.collider = model->GetComponent<Collider>();
        hit.gameObject = model;
        ContactPoint p;
        p.point = {1.f, 2.f, 3.f};
        p.normal = Vec3::right;
        hit.contacts.push_back(p);
        col->OnCollisionEnter(hit);
        harness.Step();
        EXPECT_FALSE(crate);
        EXPECT_EQ(Vibration::callCount(), c.vibrations);
        GameObject* effect = GameObject::Find("Impact(Clone)");
        ASSERT_NE(effect, nullptr);
        EXPECT_NEAR(glm::length(effect->transform().position() - p.point), 0.f, 1e-4f);
        EXPECT_LT(Math3::Angle(effect->transform().up(), p.normal), 0.1f);
        harness.StepSeconds(PLayerCol::kImpactSeconds);
        EXPECT_EQ(GameObject::Find("Impact(Clone)"), nullptr);
    }
    // Anything else the boat hits stays.
    GameObject* buoy = harness.Create("Buoy");
    auto* box = buoy->AddComponent<BoxCollider>();
    harness.Step();
    Collision hit;
    hit.collider = box;
    hit.gameObject = buoy;
    col->OnCollisionEnter(hit);
    harness.Step();
    EXPECT_NE(GameObject::Find("Buoy"), nullptr);
}

// ------------------------------------------------------------------ side flip

TEST(SideFlip, SpinsLevelsAndGivesTheCameraItsOwnDampingBack) {
    BoatRig b;
    platform::ChaseCamera* cam = nullptr;
    SplineRampInfinity* flip = nullptr;
    b.harness.Build([&] {
        cam = b.harness.Create("Main Camera")->AddComponent<platform::ChaseCamera>();
        cam->rotationDamping = 5.5f;
        GameObject* other = b.harness.Create("FlipBoat");
        other->AddComponent<Rigidbody>()->useGravity = false;
        flip = other->AddComponent<SplineRampInfinity>();
    });
    b.harness.Step();
    EXPECT_EQ(flip->Wavo_CameraScriptt.get(), cam);
    Collider* v = b.Volume("SideFlip");
    b.harness.Step();
    flip->OnTriggerEnter(v);
    EXPECT_TRUE(flip->InAirShortBool);
    EXPECT_FLOAT_EQ(cam->rotationDamping, 0.f);
    b.harness.StepSeconds(1.f);
    // A second flip while the first runs keeps the damping from before both.
    flip->OnTriggerEnter(v);
    b.harness.StepSeconds(1.f);
    const float yaw = Quat::ToEulerY(flip->transform()->rotation());
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(yaw, Mathf::Repeat(400.f * 2.f, 360.f))), 8.1f);
    b.harness.StepSeconds(1.6f);
    EXPECT_FALSE(flip->InAirShortBool);
    EXPECT_FLOAT_EQ(cam->rotationDamping, 5.5f);
    EXPECT_EQ(flip->GetComponent<Rigidbody>()->constraints, ConstraintsNone);
    b.harness.StepSeconds(5.f);
    EXPECT_FALSE(flip->resetCarBool);
    EXPECT_FLOAT_EQ(cam->rotationDamping, 5.5f);
}

// ------------------------------------------------------------------ jet ski

TEST(JetSkiRail, ControllerIsOffAndSprayFlaggedExactlyForTheRide) {
    struct Case {
        const char* name;
        bool takesOutVolume;
    } cases[] = {{"released by the out volume", true}, {"missed the out volume", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoatRig b;
        SplineRampJetski* jet = nullptr;
        platform::JetSkiController* drive = nullptr;
        b.harness.Build([&] {
            drive = b.boat->AddComponent<platform::JetSkiController>();
            jet = b.boat->AddComponent<SplineRampJetski>();
        });
        b.harness.Step();
        EXPECT_EQ(jet->BikeControlScript.get(), drive);
        Collider* in = b.RailIn();
        Collider* out = b.Volume("SplineRampOut");
        b.harness.Step();
        jet->OnTriggerEnter(in);
        b.col->OnTriggerEnter(in);
        for (float t : {0.02f, 1.f, 1.9f}) {
            SCOPED_TRACE(t);
            b.harness.StepSeconds(t - (t > 0.5f ? (t > 1.5f ? 1.f : 0.02f) : 0.f));
            EXPECT_FALSE(drive->enabled());
            EXPECT_TRUE(jet->WaterParticleDisableBool);
            EXPECT_TRUE(jet->onRail());
        }
        if (c.takesOutVolume) {
            jet->OnTriggerEnter(out);
            b.col->OnTriggerEnter(out);
        } else {
            b.harness.StepSeconds(0.2f);  // the follower reaches the end
        }
        b.harness.Step();
        EXPECT_TRUE(drive->enabled());
        EXPECT_FALSE(jet->WaterParticleDisableBool);
        EXPECT_FALSE(jet->onRail());
        EXPECT_EQ(b.follower->spline(), nullptr);
    }
}

TEST(JetSkiHop, PushesLocksAndLevelsThenGivesTheSprayBack) {
    BoatRig b;
    SplineRampJetski* jet = nullptr;
    b.harness.Build([&] { jet = b.boat->AddComponent<SplineRampJetski>(); });
    b.harness.Step();
    b.boat->GetComponent<PLayerCol>()->SetEnabled(false);  // the jet ski's own hop alone
    Collider* hop = b.Volume("inAirShort");
    b.harness.Step();
    const Vector3 before = b.body->velocity();
    jet->OnTriggerEnter(hop);
    float pushes = glm::length(b.body->velocity() - before);
    EXPECT_TRUE(jet->InAirShortBool && jet->WaterParticleDisableBool);
    EXPECT_EQ(b.body->constraints, FreezeRotation);
    pushes += b.StepCountingPushes(0.96f);
    EXPECT_TRUE(jet->InAirShortBool);
    pushes += b.StepCountingPushes(0.12f);
    EXPECT_FALSE(jet->InAirShortBool);
    EXPECT_EQ(b.body->constraints, ConstraintsNone);
    EXPECT_TRUE(jet->WaterParticleDisableBool);
    pushes += b.StepCountingPushes(2.2f);
    EXPECT_FALSE(jet->WaterParticleDisableBool);
    EXPECT_NEAR(pushes, 40.f, 0.5f);
}

TEST_F(Stunts, DeactivatingMidRollCancelsItsEndingAndTheRollGoesOnAfterwards) {
    Collider* v = Volume("RightinAir");
    harness.Step();
    col->OnTriggerExit(v);
    harness.StepSeconds(1.f);
    boat->SetActive(false);  // the pending ends are cancelled, the flag stays
    harness.StepSeconds(3.f);
    EXPECT_TRUE(col->RightBool);
    boat->SetActive(true);
    harness.StepSeconds(2.2f);
    EXPECT_TRUE(col->RightBool);  // a fresh 2.3 s from the reactivation
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(col->RightBool);
}

}  // namespace stunt_test
