/*
 * Checks ray casts and box queries against small scenes with known distances. Each test places
 * colliders, runs a step so that the physics world takes them in, and then compares the hits with
 * distances worked out from the boxes' half sizes. Later tests move, reshape, disable or destroy
 * colliders and check when queries notice. Some changes show at once, others after a step, and
 * those to static objects only after a periodic sweep.
 */
#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace physics_test {

TEST_F(PhysicsTest, RaycastReportsColliderObjectPointNormalAndDistance) {
    GameObject* ramp = Box("ramp", {0, 0, 10}, {4, 2, 2});
    GameObject* gate = Box("gate", {0, 0, 5}, {4, 4, 0.5f}, true);
    GameObject* root = harness.Create("boat");
    root->transform().SetPosition({0, 0, 20});
    Rigidbody* rb = Body(root, 1.f, false);
    GameObject* hull = Box("hull", {0, 0, 20}, {1, 1, 1}, false, root);
    // New colliders and their positions reach the physics world during a step, so casting before
    // it would test an empty scene.
    Steps(1);

    // Distances follow from the half sizes: the ramp's face is at 10 - 1 = 9 and the gate's at 5 -
    // 0.25 = 4.75. The ray onto the hull has a direction of length 2 but still measures 10 - 0.5 =
    // 9.5 in world units, so directions are normalised. The slanted ray drops 4 while moving 4
    // forward and meets the ramp's top after 4 * sqrt(2) = 5.6569. A ray that starts inside a
    // solid box doesn't hit that box.
    struct Case {
        const char* what;
        Vector3 origin, dir;
        float max;
        int mask;
        bool triggers;
        GameObject* expect;  // null = miss
        float distance;
    } cases[] = {
        {"ramp face", {0, 0, 0}, {0, 0, 1}, 100.f, Physics::DefaultRaycastLayers, false, ramp, 9.f},
        {"trigger when asked", {0, 0, 0}, {0, 0, 1}, 100.f, Physics::DefaultRaycastLayers, true, gate, 4.75f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 8.f, Physics::DefaultRaycastLayers, false, nullptr, 0.f},
        {"masked out", {0, 0, 0}, {0, 0, 1}, 100.f, ~1, false, nullptr, 0.f},
        {"body's child collider", {0, 10, 20}, {0, -2, 0}, 100.f, Physics::DefaultRaycastLayers, false, hull, 9.5f},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, 100.f, Physics::AllLayers, true, nullptr, 0.f},
        {"from inside the ramp", {0, 0, 10}, {0, -1, 0}, 100.f, Physics::DefaultRaycastLayers, false, nullptr, 0.f},
        {"slanted onto the ramp top",
         {0, 5, 6},
         {0, -1, 1},
         100.f,
         Physics::DefaultRaycastLayers,
         false,
         ramp,
         5.6569f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.dir, c.max, hit, c.mask, c.triggers);
        EXPECT_EQ(got, c.expect != nullptr) << c.what;
        // The overload without a hit record has to agree with the full one.
        EXPECT_EQ(Physics::Raycast(c.origin, c.dir, c.max, c.mask, c.triggers), got) << c.what;
        // The remaining checks read the hit and the expected object, which are only there when
        // both sides agree on a hit.
        if (!got || !c.expect) continue;
        EXPECT_EQ(hit.gameObject(), c.expect) << c.what;
        EXPECT_EQ(hit.collider, c.expect->GetComponent<Collider>()) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        const Vector3 dir = glm::normalize(c.dir);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + dir * c.distance)), 0.f, 1e-3f) << c.what;
        // Rays along an axis meet a face head on, so the normal points straight back. The slanted
        // ray has two non-zero parts and takes the other branch, where its normal differs from the
        // reversed direction.
        if (c.dir.x == 0.f && (c.dir.y == 0.f || c.dir.z == 0.f))
            EXPECT_NEAR(glm::dot(hit.normal, -dir), 1.f, 1e-4f) << c.what;  // square on
        else
            EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f) << c.what;  // the top face
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 20}, Vec3::down, 100.f, hit));
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(PhysicsTest, RaycastSeesScriptMovesAfterTheNextStepAndTheIgnoreRaycastLayer) {
    GameObject* wall = Box("wall", {0, 0, 10}, {4, 4, 1});
    Steps(1);
    wall->transform().SetPosition({0, 0, 20});
    // The new position counts only after this step; the face is then at 20 - 0.5 = 19.5.
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    // A layer change needs no step: the very next cast already passes the wall. The default mask
    // leaves this layer out, and AllLayers puts it back.
    wall->SetLayer(Physics::kIgnoreRaycastLayer);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f, hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f, hit, Physics::AllLayers));
}

TEST_F(PhysicsTest, DestroyedAndDisabledCollidersLeaveTheWorld) {
    GameObject* wall = Box("wall", {0, 0, 10}, {4, 4, 1});
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f));
    // Switching a collider off or on also takes effect at once, while the destroyed object below
    // is checked only after a step.
    wall->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f));
    wall->GetComponent<Collider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f));
    Destroy(wall);
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f));
}

TEST_F(PhysicsTest, SphereCapsuleAndMeshCollidersAreHitWhereTheyAre) {
    GameObject* s = harness.Create("sphere");
    s->transform().SetPosition({0, 0, 10});
    s->AddComponent<SphereCollider>()->radius = 1.f;
    GameObject* c = harness.Create("capsule");
    c->transform().SetPosition({5, 0, 10});
    auto* cap = c->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    // The height includes the round ends, so the top is at y = 2 and a ray from y = 10 travels 8.
    cap->height = 4.f;
    GameObject* m = harness.Create("mesh");
    m->transform().SetPosition({10, 0, 10});
    // Two triangles share the diagonal through the centre, and the ray below comes down exactly on
    // that edge, so it also shows that there is no gap between them.
    m->AddComponent<MeshCollider>()->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 1, 2, 0, 2, 3});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f, hit));
    EXPECT_NEAR(hit.distance, 9.f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({5, 10, 10}, Vec3::down, 100.f, hit));  // capsule stands along Y
    EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({10, 5, 10}, Vec3::down, 100.f, hit));
    EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
    EXPECT_EQ(hit.gameObject(), m);
}

// A ramp's wedge collides as its convex hull (Bullet's margin of 0.04 round it):
// rays meet its faces, scaled and turned with it, and never from inside.
TEST_F(PhysicsTest, ConvexMeshCollidersAreHitOnTheirHullFaces) {
    // The wedge is 4 wide and 6 long, with its flat base at y = 0 and a slope rising from nothing
    // at z = -3 to 2 at z = 3. At the middle the slope is 1 high.
    const std::vector<Vector3> wedge = {{-2, 0, -3}, {2, 0, -3}, {2, 0, 3}, {-2, 0, 3}, {-2, 2, 3}, {2, 2, 3}};
    const std::vector<uint32_t> faces = {0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 5, 1, 3, 2, 5, 3, 5, 4, 0, 3, 4, 1, 5, 2};
    GameObject* plain = harness.Create("ramp");
    plain->transform().SetPosition({0, 0, 0});
    auto* mc = plain->AddComponent<MeshCollider>();
    mc->convex = true;
    mc->SetMesh(wedge, faces);
    GameObject* turned = harness.Create("turned ramp");  // its slope climbs along +x, twice as long
    turned->transform().SetPosition({40, 0, 0});
    // The quarter turn takes +z to +x, and the doubled z scale makes the slope 12 long, so the lip
    // stands at x = 40 + 6 = 46.
    turned->transform().SetRotation(glm::angleAxis(glm::radians(90.f), Vector3(0, 1, 0)));
    turned->transform().SetLocalScale({1, 1, 2});
    auto* tc = turned->AddComponent<MeshCollider>();
    tc->convex = true;
    tc->SetMesh(wedge, faces);
    Steps(1);

    // The margin is measured along the slope's normal, whose y part is 6 / sqrt(40) = 0.94868.
    // Straight up that makes 0.04 / 0.94868 = 0.0422, so a ray from y = 10 travels about 8.958.
    const float slopeLift = 0.04f / (6.f / std::sqrt(40.f));  // the margin, measured straight up
    // Flat faces are simply 0.04 nearer: the lip at 10 - 3 - 0.04 = 6.96 and the base at 5 - 0.04
    // = 4.96. The margin isn't scaled with the object: the turned lip is at 50 - 46 - 0.04 = 3.96.
    // Its slope rises 2 over 12, which gives the flatter normal and the length sqrt(148).
    struct Case {
        const char* what;
        Vector3 origin, dir;
        GameObject* expect;  // null = miss
        float distance;
        Vector3 normal;
    } cases[] = {
        {"down onto the slope", {0, 10, 0}, {0, -1, 0}, plain, 9.f - slopeLift, {0, 0.94868f, -0.31623f}},
        {"into the lip", {0, 1, 10}, {0, 0, -1}, plain, 6.96f, {0, 0, 1}},
        {"up under the base", {1, -5, 0}, {0, 1, 0}, plain, 4.96f, {0, -1, 0}},
        {"over the top", {0, 3, -10}, {0, 0, 1}, nullptr, 0.f, {}},
        {"beside it", {3, 1, -10}, {0, 0, 1}, nullptr, 0.f, {}},
        {"from inside", {0, 0.5f, 0}, {0, 1, 0}, nullptr, 0.f, {}},
        {"turned and scaled: into the lip", {50, 1, 0}, {-1, 0, 0}, turned, 3.96f, {1, 0, 0}},
        {"turned and scaled: onto the slope", {40, 10, 0}, {0, -1, 0}, turned, 9.f - 0.04f / (12.f / std::sqrt(148.f)),
         {-0.16440f, 0.98639f, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.dir, 100.f, hit);
        // Stops the test on a mismatch, because the lines below read c.expect and would meet a
        // null pointer on an unexpected hit.
        ASSERT_EQ(got, c.expect != nullptr) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.gameObject(), c.expect) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.f, 1e-3f) << c.what;
    }
}

TEST_F(PhysicsTest, ARebuildRemakesTheShapesThatChangedAndKeepsTheRest) {
    const std::vector<Vector3> wedge = {{-2, 0, -3}, {2, 0, -3}, {2, 0, 3}, {-2, 0, 3}, {-2, 2, 3}, {2, 2, 3}};
    const std::vector<uint32_t> faces = {0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 5, 1, 3, 2, 5, 3, 5, 4, 0, 3, 4, 1, 5, 2};
    GameObject* box = Box("box", {0, 0, 10}, {2, 2, 2});
    GameObject* kept = Box("kept", {20, 0, 10}, {2, 2, 2});
    GameObject* ramp = harness.Create("ramp");
    ramp->transform().SetPosition({-20, 0, 0});
    auto* mc = ramp->AddComponent<MeshCollider>();
    mc->convex = true;
    mc->SetMesh(wedge, faces);
    Steps(1);
    RaycastHit hit;
    // Serves as the baseline: the same cast must hit once the ramp is no longer convex.
    EXPECT_FALSE(Physics::Raycast({-20, 0.5f, 0}, Vec3::up, 10.f, hit));  // inside the solid hull
    // In one frame: the box grows, the ramp turns into plain triangles, and
    // a new collider comes (the world is built again).
    box->GetComponent<BoxCollider>()->size = {2, 2, 4};
    // Plain triangles have no inside, so a ray that starts under the slope can now hit it.
    mc->convex = false;
    Box("newcomer", {0, 0, -30}, {1, 1, 1});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f, hit));
    // The box is now 4 deep, so its face is at 10 - 2 = 8; the untouched box still answers at 10 -
    // 1 = 9.
    EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, Vec3::forward, 100.f, hit));
    EXPECT_EQ(hit.gameObject(), kept);
    EXPECT_NEAR(hit.distance, 9.f, 1e-3f);
    // The slope is 1 high here, so the ray meets it 0.5 above its start and from behind: the back
    // of a triangle counts as a hit.
    ASSERT_TRUE(Physics::Raycast({-20, 0.5f, 0}, Vec3::up, 10.f, hit));  // the slope's triangle, from under it
    EXPECT_EQ(hit.gameObject(), ramp);
}

TEST_F(PhysicsTest, StaticSceneryThatMovesAnywayIsFollowedWithinASecondAndLogged) {
    GameObject* rock = Box("rock", {0, 0, 10}, {2, 2, 2});
    // Static objects aren't checked for movement at each step; a slower sweep looks at them, so
    // the move below may go unseen for a while.
    rock->isStatic = true;
    GameObject* touched = Box("touched", {20, 0, 10}, {2, 2, 2});
    touched->isStatic = true;
    Steps(1);
    // Capturing starts after the first step, so only messages about the later changes are
    // collected.
    Log::Capture log;
    rock->transform().SetPosition({0, 0, 30});
    touched->transform().SetPosition({20, 0, 10});  // a new pose version, the same pose
    RaycastHit hit;
    int steps = 0;
    // A distance under 20 means the ray still meets the rock at its old place, where the face is
    // at 9. The limit of 60 keeps the loop from running forever if the move is never noticed.
    while (steps < 60 && Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f, hit) && hit.distance < 20.f) {
        Steps(1);
        ++steps;
    }
    // A second at 0.02 s is 50 steps, with one to spare for where in its period the sweep happens
    // to be.
    EXPECT_LE(steps, 51);  // a sweep a second of 50 steps
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f, hit));
    EXPECT_NEAR(hit.distance, 29.f, 1e-3f);
    EXPECT_TRUE(log.Contains("'rock' moved"));
    // Setting the same pose again must not be reported: the pose itself is compared, not just its
    // version.
    EXPECT_FALSE(log.Contains("'touched'"));
    // From then on it is followed every step.
    rock->transform().SetPosition({0, 0, 40});
    // A single step is enough now, unlike the first move.
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, 100.f, hit));
    EXPECT_NEAR(hit.distance, 39.f, 1e-3f);
    // A static box that changes shape is rebuilt at the next sweep too.
    touched->GetComponent<BoxCollider>()->size = {2, 2, 6};
    // 51 steps cover a whole sweep period wherever it starts. The box is then 6 deep, so its face
    // is at 10 - 3 = 7.
    Steps(51);
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, Vec3::forward, 100.f, hit));
    EXPECT_NEAR(hit.distance, 7.f, 1e-3f);
    EXPECT_TRUE(log.Contains("'touched' changed shape"));
}

TEST_F(PhysicsTest, ShortAndLongRaysAgreeOverAWideCourseAndFollowMovedColliders) {
    // Buoys spread over two kilometres: short rays ask the grid, long ones
    // walk the whole course.
    std::vector<GameObject*> buoys;
    // The buoys stand 50 m apart from x = 0 to x = 1950, each 1 m wide.
    for (int i = 0; i < 40; ++i) buoys.push_back(Box("buoy", {50.f * static_cast<float>(i), 0, 0}, {1, 2, 1}));
    GameObject* gate = Box("gate", {25, 0, 0}, {1, 4, 4}, true);
    Steps(1);
    RaycastHit hit;
    // The buoy's near side is at 999.5, which is 9.5 from the start. The next buoy, at 1050, is
    // out of reach, so a wrong cell would show as a miss.
    ASSERT_TRUE(Physics::Raycast({990, 0, 0}, Vec3::right, 30.f, hit));  // short: the buoy at 1000 m
    EXPECT_EQ(hit.gameObject(), buoys[20]);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // Nearly the whole row lies along this ray, so it also checks that the nearest hit wins and
    // not the first one found.
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, Vec3::right, 5000.f, hit));  // long: the first buoy
    EXPECT_EQ(hit.gameObject(), buoys[0]);
    ASSERT_TRUE(Physics::Raycast({1960, 0, 0}, Vec3::left, 5000.f, hit));  // long, from the far end
    EXPECT_EQ(hit.gameObject(), buoys[39]);
    // The ray ends at x = 40, short of the buoy at 50, so the gate is the only thing it can hit.
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, Vec3::right, 30.f, hit, Physics::DefaultRaycastLayers, true));
    EXPECT_EQ(hit.gameObject(), gate);
    // The same line reaches x = 60 and passes through the gate to the buoy behind it.
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, Vec3::right, 50.f, hit));  // triggers ignored
    EXPECT_EQ(hit.gameObject(), buoys[1]);
    // A buoy moved by a script is found at its new place after the next step.
    buoys[20]->transform().SetPosition({1000, 0, 30});
    Steps(1);
    // The old place must be empty as well: an entry left behind in the grid would still be hit
    // here.
    EXPECT_FALSE(Physics::Raycast({990, 0, 0}, Vec3::right, 30.f, hit));
    ASSERT_TRUE(Physics::Raycast({1000, 0, 20}, Vec3::forward, 30.f, hit));
    EXPECT_EQ(hit.gameObject(), buoys[20]);
}

TEST_F(PhysicsTest, SolidsNearABoxLeaveOutTriggersAndTheBodyAsked) {
    Box("rock", {10, 0, 0}, {2, 2, 2});
    Box("gate", {0, 0, 10}, {4, 4, 1}, true);
    GameObject* boat = harness.Create("boat");
    Rigidbody* rb = Body(boat, 1.f, false);
    Box("hull", {0, 0, 0}, {1, 1, 2}, false, boat);
    GameObject* other = harness.Create("other");
    other->transform().SetPosition({0, 0, -8});
    Rigidbody* otherRb = Body(other, 1.f, false);
    Box("otherHull", {0, 0, -8}, {1, 1, 2}, false, other);
    Steps(1);
    std::vector<std::pair<Vector3, Vector3>> near;
    // Around the boat alone: nothing but itself, the trigger not counted.
    EXPECT_FALSE(Physics::AnySolidInBox({-3, -1, -3}, {3, 1, 12}, rb));
    // The result says whether the query could be answered, not whether it found something: it is
    // true here although the list stays empty.
    ASSERT_TRUE(Physics::SolidBoundsInBox({-3, -1, -3}, {3, 1, 12}, rb, near));
    EXPECT_TRUE(near.empty());
    // Only the body passed in is left out, so with the other boat's body this boat's own hull
    // counts as a solid.
    EXPECT_TRUE(Physics::AnySolidInBox({-3, -1, -3}, {3, 1, 12}, otherRb));  // asked for the other boat
    // Wider: the rock and the other boat, with their bounds.
    ASSERT_TRUE(Physics::SolidBoundsInBox({-3, -1, -10}, {12, 1, 3}, rb, near));
    // The rock spans x from 9 to 11 and the other boat z from -9 to -7, both inside the wider box;
    // the asking boat's hull lies there too but is left out.
    ASSERT_EQ(near.size(), 2u);
    EXPECT_TRUE(Physics::AnySolidInBox({-3, -1, -10}, {12, 1, 3}, rb));
    bool sawRock = false;
    // The order of the results isn't fixed, so the rock is searched for by its bounds, with half a
    // metre of slack on either side.
    for (const auto& [lo, hi] : near) sawRock = sawRock || (lo.x > 8.5f && hi.x < 11.5f);
    EXPECT_TRUE(sawRock);
}

}  // namespace physics_test
