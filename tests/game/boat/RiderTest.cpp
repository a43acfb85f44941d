// The rider's animation state from the player's input, the animator that
// poses it, and the speed spray's table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/EventTrigger.h"
#include "game/boat/BoatRacerAnimationController.h"
#include "game/boat/PLayerCol.h"
#include "game/boat/SplineRampJetski.h"
#include "game/boat/WaterEffcetControoler.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/VehicleController.h"
#include "support/SceneHarness.h"

namespace rider_test {

using namespace engine;
using namespace game;

// Tests the animator that blends joints toward a pose chosen by an integer, the rider controller
// that turns pedal presses into that integer, and the component that shows or hides the speed
// spray. The rider's request lives in a static counter, which outlives a scene and is set back to
// idle by delayed calls, so the waits between presses matter. The spray tests set the vehicle's
// readings and then either call the check directly or let its own timer reach it. Scenes advance
// in steps of this length.
constexpr float kStep = 0.02f;
using Rider = BoatRacerAnimationController;

// ------------------------------------------------------------------ animator

TEST(Animator, IntegerParametersBlendTheJointsTowardTheirStatesPose) {
    testing_support::SceneHarness harness(kStep);
    Animator* anim = nullptr;
    Transform* arm = nullptr;
    harness.Build([&] {
        GameObject* flag = harness.Create("Flag");
        arm = &harness.Create("Arm", harness.Create("Body", flag))->transform();
        // A rest position away from zero shows whether a pose's offset is added to it or replaces
        // it.
        arm->SetLocalPosition({1.f, 0.f, 0.f});
        anim = flag->AddComponent<Animator>();
        anim->AddState({"Wave", 1, {{"Body/Arm", {0.f, 0.f, 60.f}}}});
        // The second vector is an offset from rest: (1, 0, 0) plus (0, 0.5, 0) should end at (1,
        // 0.5, 0).
        anim->AddState({"Wave", 2, {{"Body/Arm", {0.f, 0.f, -30.f}, {0.f, 0.5f, 0.f}}}});
    });
    harness.Step();
    // The parameter is still 0 and no state is registered for 0, which reads as -1.
    EXPECT_EQ(anim->currentState(), -1);
    anim->SetInteger("Wave", 1);
    harness.Step();
    const float early = Quat::ToEulerZ(arm->localRotation());
    EXPECT_GT(early, 1.f);
    EXPECT_LT(early, 60.f);  // on its way, not there at once
    harness.StepSeconds(1.5f);
    EXPECT_NEAR(Quat::ToEulerZ(arm->localRotation()), 60.f, 0.1f);
    anim->SetInteger("Wave", 2);
    harness.StepSeconds(1.5f);
    // An angle of -30 may be read back as 330, so the difference is wrapped before it is compared.
    EXPECT_NEAR(Mathf::DeltaAngle(Quat::ToEulerZ(arm->localRotation()), -30.f), 0.f, 0.1f);
    EXPECT_NEAR(arm->localPosition().y, 0.5f, 1e-3f);
    EXPECT_NEAR(arm->localPosition().x, 1.f, 1e-3f);
    anim->SetInteger("Wave", 7);  // no state of its own: back to rest
    harness.StepSeconds(1.5f);
    EXPECT_LT(Quat::Angle(arm->localRotation(), Quat::Identity()), 0.1f);
    EXPECT_NEAR(glm::length(arm->localPosition() - Vector3(1.f, 0.f, 0.f)), 0.f, 1e-3f);
}

// ------------------------------------------------------------------ rider state

class RiderState : public ::testing::Test {
protected:
    // The pedals are never handed to the controller, so it has to find them in this hierarchy;
    // renaming or moving them would cut the presses off from it.
    RiderState() : harness(kStep) {
        harness.Build([&] {
            GameObject* controls = harness.Create("Controller Buttons", harness.Create("WavoCanvas"));
            gas = harness.Create("Gas", controls)->AddComponent<EventTrigger>();
            brake = harness.Create("Brake", controls)->AddComponent<EventTrigger>();
            GameObject* rider = harness.Create("Rider");
            torso = &harness.Create("Torso", rider)->transform();
            anim = rider->AddComponent<Animator>();
            // The torso tilt is 10 degrees times the state number, so the angle alone tells which
            // pose plays: 40 means state 4, the brake.
            for (int s = 1; s <= 4; ++s) anim->AddState({Rider::kParameter, s, {{"Torso", {10.f * s, 0.f, 0.f}}}});
            controller = rider->AddComponent<Rider>();
            controller->anim = anim;
        });
        // The counter is static, so a value from an earlier scene is still there. Setting it to 3
        // before the first step lets a test see that activation resets it.
        Rider::counter = 3;  // whatever an earlier scene left
        harness.Step();
    }
    // Reads the value the animator holds, which can differ from the counter: a counter of 9 leaves
    // the animator on its last state.
    int Shown() const { return anim->GetInteger(Rider::kParameter); }
    static void Press(EventTrigger* button) { button->OnPointerDown(PointerEventData{}); }

    testing_support::SceneHarness harness;
    EventTrigger *gas = nullptr, *brake = nullptr;
    Transform* torso = nullptr;
    Animator* anim = nullptr;
    Rider* controller = nullptr;
};

TEST_F(RiderState, PedalsRequestAPoseThatPlaysForTwoAndAHalfSeconds) {
    EXPECT_EQ(Rider::counter, 0);  // reset when first active
    EXPECT_EQ(Shown(), 0);
    Press(gas);
    harness.Step();
    EXPECT_EQ(Shown(), 1);
    harness.StepSeconds(1.f);
    Press(brake);  // replaces accelerate at once
    harness.Step();
    EXPECT_EQ(Shown(), 4);
    harness.StepSeconds(1.f);
    EXPECT_NEAR(Quat::ToEuler(torso->localRotation()).x, 40.f, 0.5f);  // the brake pose
    // Idle follows 2.5 s after the first tap.
    harness.StepSeconds(0.44f);
    // The clock stands at 0.02 + 1 + 0.02 + 1 + 0.44 = 2.48 s after the gas press, just short of
    // its idle call. The next 0.1 s crosses 2.5 s. The brake press at 1.02 s did not postpone that
    // call, or the pose would last until 3.52 s.
    EXPECT_EQ(Shown(), 4);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Rider::counter, 0);
    harness.StepSeconds(1.5f);
    EXPECT_LT(Quat::Angle(torso->localRotation(), Quat::Identity()), 0.5f);
}

TEST_F(RiderState, EveryRequestSetsTheSharedStateAndAnythingElseIsIgnored) {
    Rider* c = controller;
    const struct {
        std::function<void()> request;
        int state;
    } requests[] = {{[c] { c->AccelerateForward_Play(); }, 1},
                    {[c] { c->Left_Play(); }, 2},
                    {[c] { c->Right_Play(); }, 3},
                    {[c] { c->Brake_Play(); }, 4},
                    {[c] { c->Idle_Play(); }, 0}};
    // Each request must win at once although idle calls from the earlier ones are pending. Idle
    // comes last, so the animator shows 0 when the unknown value is tried.
    for (const auto& r : requests) {
        r.request();
        EXPECT_EQ(Rider::counter, r.state);
        harness.Step();
        EXPECT_EQ(Shown(), r.state);
    }
    harness.StepSeconds(2.6f);  // the idle calls the requests scheduled have all run
    Rider::counter = 9;         // not a state: the animator keeps what it shows, nothing resets it
    harness.StepSeconds(3.f);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Rider::counter, 9);
}

// ------------------------------------------------------------------ spray

class Spray : public ::testing::Test {
protected:
    // Builds both vehicles but connects neither to the spray component; each test assigns the
    // stunt and drive scripts it needs, and that choice decides which readings the check uses.
    Spray() : harness(kStep) {
        harness.Build([&] {
            boat = harness.Create("PlayerBoat");
            platform::RigHull(*boat, platform::HandlingOf(1))->useGravity = false;
            drive = boat->AddComponent<platform::VehicleController>();
            col = boat->AddComponent<PLayerCol>();
            jetObject = harness.Create("JetSki");
            jetObject->AddComponent<Rigidbody>()->useGravity = false;
            jetDrive = jetObject->AddComponent<platform::JetSkiController>();
            jet = jetObject->AddComponent<SplineRampJetski>();
            full = harness.Create("Speedparticles", boat);
            light = harness.Create("LowDevices_Speedparticles", boat);
            water = boat->AddComponent<WaterEffcetControoler>();
            water->Speedparticles = full;
            water->LowDevices_Speedparticles = light;
        });
        boat->transform().SetPosition({0.f, 50.f, 0.f});  // clear of the water
        harness.Step();
    }
    // Runs the boat at a speed in the drive's unit (negative: backing), then one check.
    void Check(float kmh) {
        // The velocity whose reading is exactly this speed.
        float v = std::fabs(kmh) / 3.6f;
        while (v * 3.6f < std::fabs(kmh)) v = std::nextafter(v, 1e9f);
        while (v * 3.6f > std::fabs(kmh)) v = std::nextafter(v, 0.f);
        // The speed was nudged one float at a time because dividing and multiplying by 3.6 can
        // round. At 20 km/h a reading slightly too high would count as above the threshold. The
        // sign only picks the direction along the hull.
        boat->GetComponent<Rigidbody>()->SetVelocity(boat->transform().forward() * (kmh < 0.f ? -v : v));
        // The step lets the drive take its reading from the new velocity before the check looks at
        // it. One step per case also keeps the whole table far below the 2 s at which the timer
        // starts its own checks.
        harness.Step();
        water->MyUpdateCALLER();
    }

    testing_support::SceneHarness harness;
    GameObject *boat = nullptr, *jetObject = nullptr, *full = nullptr, *light = nullptr;
    platform::VehicleController* drive = nullptr;
    platform::JetSkiController* jetDrive = nullptr;
    PLayerCol* col = nullptr;
    SplineRampJetski* jet = nullptr;
    WaterEffcetControoler* water = nullptr;
};

TEST_F(Spray, BoatSprayFollowsSpeedDirectionStuntsAndDeviceClass) {
    water->PLayerColScript = col;
    water->Wavo_CarControllerV3Script = drive;
    struct Case {
        const char* name;
        float kmh;
        bool stunt;
        int lowerDvc;
        bool fullShown, lightShown;
    } cases[] = {
        {"at 20 exactly", 20.f, false, 0, false, false},
        {"above 20", 21.f, false, 0, true, false},
        {"reversing fast", -60.f, false, 0, false, false},
        {"fast during a stunt", 80.f, true, 0, false, false},
        {"fast, device class 2", 80.f, false, 2, true, false},
        {"fast, low-end device", 80.f, false, 1, false, true},
        {"slow, low-end device", 10.f, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The device class changes between cases in one scene, so the check has to follow the
        // stored value. Of the classes tried, only 1 selects the light spray; 0 and 2 use the full
        // one.
        PrefStore::SetInt(keys::LowerDvc, c.lowerDvc);
        col->WaterParticleDisableBool = c.stunt;
        full->SetActive(false);
        light->SetActive(false);
        Check(c.kmh);
        // The reading has no sign: backing at 60 also reads 60, so speed alone cannot keep the
        // spray off in reverse.
        EXPECT_FLOAT_EQ(drive->speed(), std::fabs(c.kmh));
        if (c.kmh == 20.f) {
            EXPECT_EQ(drive->speed(), 20.f);  // the threshold itself, not a hair either side
        }
        EXPECT_EQ(full->activeSelf(), c.fullShown);
        EXPECT_EQ(light->activeSelf(), c.lightShown);
    }
}

TEST_F(Spray, JetSkiSprayFollowsItsSpeedBackingAndRailFlag) {
    water->SplineRampJetskiScript = jet;
    water->BikeControlScript = jetDrive;
    jetDrive->SetEnabled(false);  // its readings stay as set here
    PrefStore::SetInt(keys::LowerDvc, 0);
    struct Case {
        const char* name;
        float speed;
        bool backward, railFlag, shown;
    } cases[] = {
        {"at 5 exactly", 5.f, false, false, false},
        {"above 5", 5.5f, false, false, true},
        {"backing", 30.f, true, false, false},
        {"on a rail", 30.f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts in the opposite of the expected state, so a check that does nothing fails whether
        // the spray should appear or vanish.
        full->SetActive(!c.shown);
        jetDrive->speed = c.speed;
        jetDrive->backward = c.backward;
        jet->WaterParticleDisableBool = c.railFlag;
        // No step is needed here, since the readings are plain fields set above. The limit is
        // strict: 5 stays hidden and 5.5 shows.
        water->MyUpdateCALLER();
        EXPECT_EQ(full->activeSelf(), c.shown);
    }
}

TEST_F(Spray, ChecksStartTwoSecondsInAndComeEveryHalfSecond) {
    water->PLayerColScript = col;
    water->Wavo_CarControllerV3Script = drive;
    Rigidbody* body = boat->GetComponent<Rigidbody>();
    // Takes a point on the scene clock, not a duration. The velocity is renewed before each step
    // so nothing can slow the boat between checks; 30 m/s is 108 km/h, well above 20.
    auto runFastUntil = [&](float t) {
        while (Time::time() < t) {
            body->SetVelocity(boat->transform().forward() * 30.f);
            harness.Step();
        }
    };
    runFastUntil(1.95f);
    EXPECT_FALSE(full->activeSelf());  // hidden at activation, no check yet
    runFastUntil(2.1f);
    EXPECT_TRUE(full->activeSelf());
    col->WaterParticleDisableBool = true;  // a stunt starts
    // Checks fall at 2.0 s and 2.5 s. The stunt begins near 2.1 s, so 2.45 s still shows the
    // result of the first check and 2.6 s that of the second.
    runFastUntil(2.45f);
    EXPECT_TRUE(full->activeSelf());  // until the next check
    runFastUntil(2.6f);
    EXPECT_FALSE(full->activeSelf());
    // A vehicle with neither stunt component never sprays.
    water->PLayerColScript = nullptr;
    full->SetActive(false);
    // Running to 4 s covers the checks at 3.0 s and 3.5 s, with the boat fast enough to spray in
    // both.
    runFastUntil(4.f);
    EXPECT_FALSE(full->activeSelf());
}

}  // namespace rider_test
