// Floating props: where buoyancy floats a prop for each float height, heights
// it must refuse, the random switch between the two heights, the drift and
// bob and the hold while the fast-forward flag is set, and parking far from
// the player's boat.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/FloatingObjectz.h"
#include "game/props/PropSleep.h"
#include "game/props/floating_object_drifter.h"
#include "platform/vehicle/VehicleController.h"
#include "support/SceneHarness.h"

namespace props_test {

using namespace engine;
using game::floating_object_drifter;
using game::FloatingObjectz;

// Shared ground for the tests below: the helpers build one body inside harness.Build and hand back
// the component under test, through which a test reaches its Rigidbody and Transform. Physics
// settings, the random state and the fast-forward flag are global, so they are set anew before
// each test.
class Props : public ::testing::Test {
protected:
    // One frame per physics step, so each step gets one buoyancy force.
    Props() : harness(0.02f) {
        Physics::ResetSettings();
        // A fixed seed makes the random draws, and so a failure, repeatable.
        Random::InitState(7);
        platform::VehicleController::fastForward = false;
    }
    // The flag is static and outlives the fixture; left set, it would hold drifters still in
    // whatever test runs next.
    ~Props() override { platform::VehicleController::fastForward = false; }

    Rigidbody* Body(const std::string& name, Vector3 at, float mass) {
        GameObject* g = harness.Create(name);
        g->transform().SetPosition(at);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->drag = 1.f;
        rb->angularDrag = 2.f;
        g->AddComponent<BoxCollider>()->size = Vector3(0.8f);
        return rb;
    }
    // With the water at 0, a prop's y is its height above the surface. The float heights are
    // filled in within the same Build that adds the component, so no step runs on other values.
    FloatingObjectz* Floater(Vector3 at, float h1, float h2, float mass = 0.5f) {
        FloatingObjectz* f = nullptr;
        harness.Build([&] {
            f = Body("Crate", at, mass)->gameObject()->AddComponent<FloatingObjectz>();
            f->waterLevel = 0.f;
            f->floatHeight = h1;
            f->floatHeight2 = h2;
            // Damping scales with speed, so it calms the bobbing without moving the height at
            // which the prop rests.
            f->bounceDamp = 0.3f;
        });
        return f;
    }
    floating_object_drifter* Drifter(Vector3 at) {
        floating_object_drifter* d = nullptr;
        harness.Build([&] {
            Rigidbody* rb = Body("Debris", at, 1.f);
            // The drift test compares the velocity with xMovement to within 1e-4, which leaves no
            // room for drag.
            rb->drag = 0.f;
            rb->useGravity = false;  // driven, as the course sets them up
            d = rb->gameObject()->AddComponent<floating_object_drifter>();
        });
        return d;
    }

    testing_support::SceneHarness harness;
};

// The force 9.81 (f - v * damp) at rest balances the weight 9.81 m where
// f = m, that is 1 - y / h = m: the prop rests at y = h (1 - m).
class FloatHeight : public Props, public ::testing::WithParamInterface<float> {};

// With mass 0.5 the prop rests at half its float height: 0.2, 0.4 and 0.8 for the three values.
// Both heights are equal, so the random switch cannot shift the level. The drop from y = 2 sets it
// bobbing, and 20 s lets that die down.
TEST_P(FloatHeight, RestsWhereBuoyancyBalancesTheWeight) {
    const float h = GetParam(), mass = 0.5f;
    FloatingObjectz* f = Floater({0.f, 2.f, 0.f}, h, h, mass);
    harness.StepSeconds(20.f);
    EXPECT_TRUE(f->usable());
    EXPECT_NEAR(f->transform()->position().y, h * (1.f - mass), 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Heights, FloatHeight, ::testing::Values(0.4f, 0.8f, 1.6f));

// Each row spoils just one of the two heights, so a check of only one of them would let a row
// through.
struct BadHeights {
    const char* what;
    float h1, h2;
};
const BadHeights kBad[] = {
    {"first height zero", 0.f, 1.f}, {"second height zero", 1.f, 0.f}, {"negative height", -0.5f, 1.f}};

class RefusedHeights : public Props, public ::testing::WithParamInterface<BadHeights> {};

TEST_P(RefusedHeights, GetNoForceAndOneLineInTheLog) {
    Log::Capture log;
    FloatingObjectz* f = Floater({0.f, 0.f, 0.f}, GetParam().h1, GetParam().h2);
    harness.StepSeconds(1.f);
    EXPECT_FALSE(f->usable());
    const Vector3 p = f->transform()->position();
    // Starting at y = 0 with a height of 0, y / h would be 0 / 0, a NaN that would spread into the
    // position.
    EXPECT_FALSE(std::isnan(p.y));
    // With drag 1, one second of free fall covers about 9.81 * (1 - 0.63) = 3.6, well past 2.
    EXPECT_LT(p.y, -2.f);  // falls like a stone
    EXPECT_FALSE(f->IsInvoking("RandCall"));
    // The second holds 50 steps, so a complaint made per step would show up here.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("must both be above 0"));
}

// Test names may hold only letters, digits and underscores, so "first height zero" becomes
// first_height_zero.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedHeights, ::testing::ValuesIn(kBad), [](const auto& p) {
    std::string n = p.param.what;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(Props, AboveTheReachOfBuoyancyAPropFalls) {
    FloatingObjectz* f = Floater({0.f, 5.f, 0.f}, 1.f, 1.f);
    // Half a second of fall with drag 1 gives a speed near 9.81 * (1 - 0.61) = 3.9 and a drop of
    // about 1, so the prop is still far above its float height of 1.
    harness.StepSeconds(0.5f);
    EXPECT_LT(f->GetComponent<Rigidbody>()->velocity().y, -3.f);
}

TEST_F(Props, FloatHeightsTakeTurnsAtRandomFromTwoAndAHalfSeconds) {
    // At mass 0.5 these heights rest at 0.2 and 0.8, far enough apart for the 0.2 spread checked
    // at the end.
    FloatingObjectz* f = Floater({0.f, 0.5f, 0.f}, 0.4f, 1.6f);
    harness.Step(1);
    const int first = f->RandVar;
    harness.StepSeconds(2.3f);
    EXPECT_EQ(f->RandVar, first);  // no re-draw before 2.5 s
    bool seen[2] = {false, false};
    float lowest = 10.f, highest = -10.f;
    for (int s = 0; s < 40; ++s) {
        harness.StepSeconds(1.f);
        // RandVar serves as the index, so it has to be 0 or 1.
        seen[f->RandVar] = true;
        lowest = std::min(lowest, f->transform()->position().y);
        highest = std::max(highest, f->transform()->position().y);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_GT(highest - lowest, 0.2f);  // it rides higher and lower: it bobs
}

TEST_F(Props, DriftsAndBobsWhileTheFlagIsClear) {
    floating_object_drifter* d = Drifter({0.f, 0.f, 0.f});
    harness.Step(1);
    const Vector3 v = d->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, d->xMovement, 1e-4f);
    // Despite its name, sine holds the running phase, not a sine value; the expected speed is
    // worked out from the phase as it stands after the step.
    EXPECT_NEAR(v.y, std::sin(d->sine * 2.f * d->verticalSpeed) * d->verticalDistance, 1e-3f);
    EXPECT_FLOAT_EQ(v.z, 0.f);
    EXPECT_GE(d->xMovement, -0.5f);
    EXPECT_LE(d->xMovement, 0.5f);
}

TEST_F(Props, IsHeldStillWhileTheFlagIsSet) {
    floating_object_drifter* d = Drifter({0.f, 0.f, 0.f});
    harness.StepSeconds(0.5f);  // under way
    platform::VehicleController::fastForward = true;
    // One step lets the drifter act on the flag before its held position is noted.
    harness.Step(1);
    const Vector3 held = d->transform()->position();
    harness.StepSeconds(2.f);
    EXPECT_LT(glm::length(d->transform()->position() - held), 1e-3f);
    EXPECT_LT(glm::length(d->GetComponent<Rigidbody>()->velocity()), 1e-3f);
    platform::VehicleController::fastForward = false;  // the player slows: it drifts on
    harness.StepSeconds(1.f);
    EXPECT_GT(glm::length(d->transform()->position() - held), 0.05f);
}

TEST_F(Props, BobPhaseClimbsToPiThenStartsAgain) {
    floating_object_drifter* d = Drifter({0.f, 0.f, 0.f});
    float top = 0.f;
    bool restarted = false;
    for (int s = 0; s < 200; ++s) {
        harness.Step(1);
        top = std::max(top, d->sine);
        // The exact comparison works because the phase goes back to 0 itself and does not carry
        // over what ran past pi.
        if (top > 3.f && d->sine == 0.f) restarted = true;
    }
    EXPECT_GE(top, 3.1f);
    // The allowance of 0.02 is one frame's time.
    EXPECT_LE(top, 3.1416f + 0.02f);
    EXPECT_TRUE(restarted);
}

TEST_F(Props, FarFromThePlayersBoatPropsArePackedAwayAndWakeWhenItComes) {
    // The floater starts where it would rest, 0.6 * (1 - 0.5) = 0.3.
    FloatingObjectz* floater = Floater({0.f, 0.3f, 0.f}, 0.6f, 0.6f);
    floating_object_drifter* drifter = Drifter({10.f, 0.f, 0.f});
    GameObject* player = nullptr;
    harness.Build([&] {
        player = harness.Create("Boat");
        player->tag = "Player";
        // The drifter sits at x = 10, so the boat is still 40 beyond the awake distance from it.
        player->transform().SetPosition({game::PropSleep::kAwakeDistance + 50.f, 0.f, 0.f});
    });
    harness.StepSeconds(1.f);
    for (Component* c : {static_cast<Component*>(floater), static_cast<Component*>(drifter)}) {
        EXPECT_TRUE(c->GetComponent<Rigidbody>()->sleeping) << c->objectName();
    }
    const Vector3 parked = drifter->transform()->position();
    const Vector3 floaterParked = floater->transform()->position();
    harness.StepSeconds(1.f);
    EXPECT_EQ(drifter->transform()->position(), parked);
    // No buoyancy while parked, yet it does not fall: the body is out of the simulation.
    EXPECT_EQ(floater->transform()->position(), floaterParked);
    EXPECT_EQ(floater->GetComponent<Rigidbody>()->velocity(), Vector3(0.f));
    // Now 20 from the floater and 10 from the drifter.
    player->transform().SetPosition({20.f, 0.f, 0.f});
    harness.StepSeconds(1.f);
    EXPECT_FALSE(floater->GetComponent<Rigidbody>()->sleeping);
    EXPECT_FALSE(drifter->GetComponent<Rigidbody>()->sleeping);
    EXPECT_GT(glm::length(drifter->transform()->position() - parked), 0.05f);
}

}  // namespace props_test
