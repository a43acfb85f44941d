#include "PhysicsFixture.h"
#include "engine/core/Layers.h"

namespace physics_test {

TEST_F(PhysicsTest, TriggerEnterAndExitOncePerCrossing) {
    GameObject* gate = Box("gate", {0, 0, 10}, {6, 6, 1}, true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    GameObject* boat = harness.Create("boat");
    Rigidbody* rb = Body(boat, 1.f, false);
    GameObject* hull = Box("hull", {0, 0, 0}, {1, 1, 2}, false, boat);
    auto* boatLog = boat->AddComponent<ContactLog>();  // on the body's object
    auto* hullLog = hull->AddComponent<ContactLog>();  // on the collider's object
    Steps(1);
    rb->SetVelocity({0, 0, 10});
    Steps(150);  // 30 m: through the gate and out
    EXPECT_GT(boat->transform().position().z, 25.f);
    for (ContactLog* log : {gateLog, boatLog, hullLog}) {
        EXPECT_EQ(log->triggerEnter, 1);
        EXPECT_EQ(log->triggerExit, 1);
        EXPECT_GT(log->triggerStay, 0);
        EXPECT_EQ(log->collisionEnter, 0);
    }
    EXPECT_EQ(gateLog->enteredBy.front(), hull->GetComponent<Collider>());
    EXPECT_EQ(boatLog->enteredBy.front(), gate->GetComponent<Collider>());
    // Back through: one more of each.
    rb->SetVelocity({0, 0, -10});
    Steps(150);
    EXPECT_EQ(gateLog->triggerEnter, 2);
    EXPECT_EQ(gateLog->triggerExit, 2);
}

TEST_F(PhysicsTest, EveryBoxOfABodyStaysInAWideZoneItCrosses) {
    // A zone far longer than the boat: most steps the whole boat is inside it.
    GameObject* zone = Box("zone", {0, 0, 20}, {10, 6, 20}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* boat = harness.Create("boat");
    Rigidbody* rb = Body(boat, 1.f, false);
    GameObject* bow = Box("bow", {0, 0, 1}, {1, 1, 2}, false, boat);
    GameObject* stern = Box("stern", {0, 0, -1}, {1, 1, 2}, false, boat);
    auto* bowLog = bow->AddComponent<ContactLog>();
    auto* sternLog = stern->AddComponent<ContactLog>();
    Steps(1);
    rb->SetVelocity({0, 0, 10});
    Steps(200);  // 40 m: in at 8 m, out at 34 m
    EXPECT_GT(boat->transform().position().z, 36.f);
    for (ContactLog* log : {bowLog, sternLog}) {
        EXPECT_EQ(log->triggerEnter, 1);
        EXPECT_EQ(log->triggerExit, 1);
        EXPECT_GE(log->triggerStay, 95);  // 2.2 s of 50 steps, less the crossings of its ends
    }
    EXPECT_EQ(zoneLog->triggerEnter, 2);
    EXPECT_EQ(zoneLog->triggerExit, 2);
}

TEST_F(PhysicsTest, TurnedTriggersAreEnteredOnlyWhereTheirBoxesMeet) {
    // A gate turned 45 degrees: its bounds reach the boat's path long before
    // the box itself does.
    GameObject* gate = Box("gate", {0, 0, 10}, {4, 4, 4}, true);
    gate->transform().SetRotation(Quat::Euler({0, 45, 0}));
    auto* gateLog = gate->AddComponent<ContactLog>();
    GameObject* boat = harness.Create("boat");
    boat->transform().SetPosition({2.2f, 0, 0});  // beside the gate's corner
    Rigidbody* rb = Body(boat, 1.f, false);
    Box("hull", {2.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, false, boat);
    Steps(1);
    rb->SetVelocity({0, 0, 10});
    // The gate is the diamond |x| + |z - 10| <= 2.83; the boat's inner side
    // is at x = 1.95, so its bow meets the gate at z = 9.12 (boat at 8.87),
    // while the bounds overlap from the boat at z = 6.9.
    while (boat->transform().position().z < 8.3f) Steps(1);
    EXPECT_EQ(gateLog->triggerEnter, 0);
    Steps(40);
    EXPECT_EQ(gateLog->triggerEnter, 1);
    EXPECT_EQ(gateLog->triggerExit, 1);
}

TEST_F(PhysicsTest, CollisionReportsContactOnceWithPointsNormalAndOther) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    auto* log = crate->AddComponent<ContactLog>();
    Steps(100);
    ASSERT_EQ(log->collisionEnter, 1);
    EXPECT_EQ(floorLog->collisionEnter, 1);
    EXPECT_EQ(log->collisionExit, 0);
    const Collision& c = log->lastCollision;
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.collider, floor->GetComponent<Collider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-3f);  // pushes the crate up
    EXPECT_NEAR(c.contacts[0].point.y, 0.f, 0.1f);
    EXPECT_LT(c.relativeVelocity.y, -5.f);  // it was falling onto the floor
    EXPECT_EQ(floorLog->lastCollision.rigidbody, rb);
    crate->transform().SetPosition({0, 10, 0});
    Steps(2);
    EXPECT_EQ(log->collisionExit, 1);
    EXPECT_EQ(floorLog->collisionExit, 1);
}

TEST_F(PhysicsTest, IgnoredLayerPairsDoNotCollide) {
    const int ghost = 9;
    Layers::Define(ghost, "Ghost");
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("crate", {0, 2, 0}, {1, 1, 1});
    crate->SetLayer(ghost);
    Body(crate);
    Physics::IgnoreLayerCollision(ghost, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, ghost));
    Steps(60);
    EXPECT_LT(crate->transform().position().y, -2.f);  // fell through
    Layers::Define(ghost, "");
}

TEST_F(PhysicsTest, IgnoreCollisionLayerPassesBoatsButKeepsCourseTriggersAndRays) {
    const int layer = Layers::NameToLayer("IgnoreCollision");
    ASSERT_EQ(layer, Physics::kIgnoreCollisionLayer);
    Box("ramp", {0, -0.5f, 0}, {10, 1, 40});
    GameObject* gate = Box("gate", {0, 1, 0}, {10, 2, 1}, true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    auto makeBoat = [&](const char* name, float z) {
        GameObject* root = harness.Create(name);
        root->transform().SetPosition({0, 0.5f, z});
        Rigidbody* rb = Body(root, 100.f);
        Box("hull", {0, 0.5f, z}, {1, 1, 2}, false, root);
        return rb;
    };
    Rigidbody* ghost = makeBoat("ghost", -8.f);
    Rigidbody* other = makeBoat("other", 0.f);
    auto* otherLog = other->gameObject()->AddComponent<ContactLog>();
    ghost->transform()->GetChild(0)->gameObject()->SetLayer(layer);  // children only, as a respawn does
    Steps(20);
    for (int i = 0; i < 100; ++i) {
        ghost->SetVelocity({0, ghost->velocity().y, 8});
        Steps(1);
    }
    EXPECT_GT(ghost->transform()->position().z, 2.f);           // went through the other boat
    EXPECT_NEAR(other->transform()->position().z, 0.f, 0.05f);  // which never moved
    EXPECT_NEAR(ghost->transform()->position().y, 0.5f, 0.1f);  // still resting on the ramp
    for (GameObject* g : otherLog->collidedWith) EXPECT_EQ(g->name, "ramp");
    EXPECT_EQ(gateLog->triggerEnter, 2);  // both boats crossed the gate
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ghost->transform()->position() + Vector3(0, 10, 0), Vec3::down, 20.f, hit));
    EXPECT_EQ(hit.rigidbody, ghost);
}

}  // namespace physics_test

namespace physics_test {

TEST_F(PhysicsTest, CompoundContactsNameTheChildColliderThatTouched) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* root = harness.Create("boat");
    root->transform().SetPosition({0, 2, 0});
    Body(root);
    GameObject* keel = Box("keel", {0, 1.5f, 0}, {1, 1, 1}, false, root);  // lowest: lands first
    Box("mast", {0, 3.5f, 0}, {0.2f, 2, 0.2f}, false, root);
    auto* keelLog = keel->AddComponent<ContactLog>();
    auto* rootLog = root->AddComponent<ContactLog>();
    Steps(100);
    ASSERT_EQ(keelLog->collisionEnter, 1);
    EXPECT_EQ(rootLog->collisionEnter, 1);  // the body's object hears it too
    ASSERT_FALSE(rootLog->lastCollision.contacts.empty());
    EXPECT_EQ(rootLog->lastCollision.contacts[0].thisCollider, keel->GetComponent<Collider>());
    EXPECT_NEAR(keel->transform().position().y, 0.5f, 0.05f);  // resting on the floor
}

}  // namespace physics_test
