/*
 * Drives rigid bodies through a stepped physics scene and compares their velocities and poses with
 * values worked out from simple formulas. The usual path is to build objects with the fixture's
 * helpers, step, act on a body or its transform, step again and read the result. One step is 0.02
 * s, so Steps(50) is one simulated second, and the expected numbers rest on that. Bodies created
 * with false as the last argument run without gravity, which keeps it out of the sums.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace physics_test {

TEST_F(PhysicsTest, VelocityChangeAddsExactlyDeltaAlongForward) {
    GameObject* g = Box("boat", {0, 10, 0}, {1, 1, 2});
    g->transform().SetEulerAngles({0, 30, 0});
    // The large mass makes a wrong force mode visible: treated as an impulse, 25 would add only 25
    // / 1200, about 0.02 m/s.
    Rigidbody* rb = Body(g, 1200.f, false);
    Steps(1);
    rb->SetVelocity({1, 0, 0});
    const Vector3 fwd = g->transform().forward();
    rb->AddForce(fwd * 25.f, ForceMode::VelocityChange);
    // Read before any step, so AddForce has to act on the velocity at once in this mode, on top of
    // the (1, 0, 0) already set.
    EXPECT_NEAR(glm::length(rb->velocity() - (Vector3(1, 0, 0) + fwd * 25.f)), 0.f, 1e-5f);
    Steps(1);  // one step without gravity or drag keeps it
    EXPECT_NEAR(glm::length(rb->velocity() - (Vector3(1, 0, 0) + fwd * 25.f)), 0.f, 1e-4f);
}

// Pushes four equal bodies with the same vector for 50 steps. The first two modes are scaled by
// the step time, while the last two count in full on every call, so VelocityChange reaches 50 * 10
// = 500 m/s whatever the mass.
TEST_F(PhysicsTest, ForceModesScaleByMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;
    } cases[] = {
        {ForceMode::Force, 0.5f},         // 10 N on 20 kg for 1 s
        {ForceMode::Acceleration, 10.f},  // 10 m/s^2 for 1 s
        {ForceMode::Impulse, 25.f},       // 50 pushes of 10 N s on 20 kg
        {ForceMode::VelocityChange, 500.f},
    };
    std::vector<Rigidbody*> bodies;
    // The bodies stand 5 m apart along the push, slowest mode first. Each one ahead is faster, so
    // none runs into its neighbour; reordering the cases could cause collisions that spoil the
    // speeds.
    for (size_t i = 0; i < std::size(cases); ++i)
        bodies.push_back(Body(Box("b" + std::to_string(i), {i * 5.f, 0, 0}, {1, 1, 1}), 20.f, false));
    Steps(1);
    for (int s = 0; s < 50; ++s) {
        for (size_t i = 0; i < std::size(cases); ++i) bodies[i]->AddForce({10, 0, 0}, cases[i].mode);
        Steps(1);
    }
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expected, 1e-3f * cases[i].expected) << i;
}

TEST_F(PhysicsTest, DragDampsSpeedPerSecondAsItsValueSays) {
    // v *= 1 / (1 + drag * 0.02) each step: after 1 s, v0 / (1 + 0.02 drag)^50.
    const float drags[] = {0.f, 0.05f, 0.4f, 0.5f, 1.f, 5.f};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        GameObject* g = Box("b" + std::to_string(i), {i * 10.f, 0, 0}, {1, 1, 1});
        Rigidbody* rb = Body(g, 1.f, false);
        // The bodies are spaced along x and later move along z, so they never meet and drag alone
        // changes their speed.
        rb->drag = drags[i];
        bodies.push_back(rb);
    }
    Steps(1);
    for (Rigidbody* rb : bodies) rb->SetVelocity({0, 0, 10});
    Steps(50);
    for (int i = 0; i < 6; ++i) {
        const float expected = 10.f / std::pow(1.f + 0.02f * drags[i], 50.f);
        EXPECT_NEAR(bodies[static_cast<size_t>(i)]->velocity().z, expected, 1e-3f) << "drag " << drags[i];
    }
    // A literal guards against an error in the formula above: 1.02^50 is about 2.69, and 10 / 2.69
    // is about 3.715.
    EXPECT_NEAR(bodies[4]->velocity().z, 3.715f, 0.01f);  // drag 1: about 63 % lost in a second
}

TEST_F(PhysicsTest, GravityFallsOnlyWhenUsedAndNotFrozen) {
    Rigidbody* falls = Body(Box("a", {0, 50, 0}, {1, 1, 1}));
    Rigidbody* floats = Body(Box("b", {5, 50, 0}, {1, 1, 1}), 1.f, false);
    Rigidbody* frozen = Body(Box("c", {10, 50, 0}, {1, 1, 1}));
    frozen->constraints = FreezePositionY;
    Steps(50);
    EXPECT_NEAR(falls->velocity().y, -9.81f, 0.01f);
    // One second of fall covers about 4.9 m, so 50 drops to roughly 45. The bound of 46 leaves
    // room for either order of updating speed and position.
    EXPECT_LT(falls->transform()->position().y, 46.f);
    EXPECT_FLOAT_EQ(floats->transform()->position().y, 50.f);
    EXPECT_FLOAT_EQ(frozen->transform()->position().y, 50.f);
}

TEST_F(PhysicsTest, FrozenRotationHoldsAgainstCollisionsWhileScriptTurnsIt) {
    Box("floor", {0, 0, 0}, {20, 1, 20});
    // Dropped on one corner of a tilted block: free, it would tip over.
    GameObject* wedge = Box("wedge", {0, 1, 0}, {2, 0.5f, 2});
    wedge->transform().SetEulerAngles({0, 0, 25});
    GameObject* boat = Box("boat", {0.8f, 3, 0}, {1, 0.5f, 3});
    Rigidbody* rb = Body(boat);
    rb->constraints = FreezeRotation;
    Steps(100);
    EXPECT_LT(Quat::Angle(boat->transform().rotation(), Quat::Identity()), 0.01f);
    EXPECT_LT(boat->transform().position().y, 2.5f);  // it did land
    // A script still turns it, and the turn sticks.
    boat->transform().SetEulerAngles({0, 90, 0});
    Steps(20);
    EXPECT_NEAR(boat->transform().eulerAngles().y, 90.f, 0.01f);
    EXPECT_LT(Quat::Angle(boat->transform().rotation(), Quat::Euler(0, 90, 0)), 0.01f);
    // Unfrozen, the same block tips it.
    rb->constraints = ConstraintsNone;
    boat->transform().SetPositionAndRotation({0.8f, 3, 0}, Quat::Identity());
    Steps(100);
    EXPECT_GT(Quat::Angle(boat->transform().rotation(), Quat::Identity()), 5.f);
}

TEST_F(PhysicsTest, ScriptMovesTeleportDynamicAndKinematicBodies) {
    Rigidbody* dyn = Body(Box("d", {0, 0, 0}, {1, 1, 1}), 1.f, false);
    Rigidbody* kin = Body(Box("k", {5, 0, 0}, {1, 1, 1}));
    kin->isKinematic = true;
    Steps(2);
    // The velocity is set before the teleport to show that moving the transform does not clear it:
    // one step at 1 m/s then gives x = 0.02.
    dyn->SetVelocity({1, 0, 0});
    dyn->transform()->SetPosition({0, 20, 0});
    kin->transform()->SetPosition({5, 0, 1});
    Steps(1);
    EXPECT_NEAR(dyn->transform()->position().y, 20.f, 1e-4f);
    EXPECT_NEAR(dyn->transform()->position().x, 0.02f, 1e-4f);  // keeps its velocity
    EXPECT_NEAR(kin->transform()->position().z, 1.f, 1e-5f);
    EXPECT_NEAR(kin->velocity().z, 50.f, 0.5f);  // 1 m in one 0.02 s step
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheNearestBodyUpTheHierarchy) {
    GameObject* root = harness.Create("boat");
    Rigidbody* rb = Body(root, 1.f, false);
    GameObject* hull = Box("hull", {0, 0, 0}, {1, 1, 1}, false, root);
    // The rider hangs below the hull but has a body of its own, so its collider must stop there
    // and not climb on to the boat's.
    GameObject* rider = harness.Create("rider", hull);
    Rigidbody* riderBody = Body(rider);
    auto* riderCol = rider->AddComponent<SphereCollider>();
    GameObject* loose = Box("rock", {9, 0, 0}, {1, 1, 1});
    Steps(1);
    EXPECT_EQ(hull->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_EQ(riderCol->attachedRigidbody(), riderBody);
    EXPECT_EQ(loose->GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, AngularVelocityIsInDegreesPerSecond) {
    Rigidbody* rb = Body(Box("spin", {0, 0, 0}, {1, 1, 1}), 1.f, false);
    Steps(1);
    rb->SetAngularVelocity({0, 90, 0});
    Steps(50);  // one second
    // 90 degrees per second for 50 steps of 0.02 s makes a quarter turn.
    EXPECT_NEAR(rb->transform()->eulerAngles().y, 90.f, 0.5f);
    EXPECT_NEAR(rb->angularVelocity().y, 90.f, 0.01f);
}

}  // namespace physics_test
