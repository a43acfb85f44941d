/*
 * Checks rails that are addressed by distance along them, and the follower that carries an object
 * over one. A rail's points are given in the space of its object, while positions and tangents
 * come back in world space; an open rail holds distances at its ends and a closed one wraps them.
 * While a spline is assigned, the follower advances by speed times the step and sets its object's
 * place and heading from the rail. The last test does this to a boat with a physics body and then
 * lets it go. Step counts assume 0.02 s, so 50 steps are one second.
 */
#include <cmath>

#include "BoatCourse.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

namespace platform_test {

class SplineCourse : public BoatCourse {
protected:
    Spline* MakeSpline(std::vector<Vector3> pts, Vector3 pos = {0, 0, 0}, float yaw = 0.f, bool closed = false) {
        GameObject* g = harness.Create("Rail");
        g->transform().SetPositionAndRotation(pos, Quat::Euler(0, yaw, 0));
        auto* s = g->AddComponent<Spline>();
        s->SetPoints(std::move(pts), closed);
        return s;
    }
    static std::vector<Vector3> HalfCircle(float r, int n) {
        std::vector<Vector3> pts;
        for (int i = 0; i <= n; ++i) {
            // Angles from 0 to PI in n equal parts, giving n + 1 points from the origin through
            // (r, 0, r) to (2r, 0, 0), round the centre (r, 0, 0). With n = 8 they lie 22.5
            // degrees apart.
            const float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
            pts.emplace_back(r - r * std::cos(a), 0.f, r * std::sin(a));
        }
        return pts;
    }
};

TEST_F(SplineCourse, StraightRailIsMeasuredAndPlacedInItsObjectsSpace) {
    // A yaw of 90 degrees turns the rail's own +Z into world +X, so 5 units along it lies at (100
    // + 5, 5, 0).
    Spline* s = MakeSpline({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, {100, 5, 0}, 90.f);
    EXPECT_NEAR(s->length(), 20.f, 1e-3f);
    struct Case {
        float d;
        Vector3 pos;
    } cases[] = {
        {0.f, {100, 5, 0}},  {5.f, {105, 5, 0}},  {12.5f, {112.5f, 5, 0}},
        {20.f, {120, 5, 0}}, {-3.f, {100, 5, 0}}, {25.f, {120, 5, 0}},  // clamped at the ends
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(glm::length(s->GetPositionAtDistance(c.d) - c.pos), 0.f, 0.01f) << c.d;
        EXPECT_NEAR(glm::dot(s->GetTangentAtDistance(c.d), Vec3::right), 1.f, 1e-4f) << c.d;
    }
}

TEST_F(SplineCourse, CurvePassesThroughItsPointsAndStaysSmooth) {
    const float r = 50.f;
    Spline* s = MakeSpline(HalfCircle(r, 8));
    // Half of a circle of radius 50 is about 157.1 long; the curve through nine points may differ
    // by 1 percent.
    EXPECT_NEAR(s->length(), Mathf::PI * r, 0.01f * Mathf::PI * r);
    const Vector3 centre(r, 0, 0);
    Vector3 prevTangent = s->GetTangentAtDistance(0.f);
    for (float d = 0.f; d <= s->length(); d += 1.f) {
        const Vector3 p = s->GetPositionAtDistance(d);
        EXPECT_NEAR(glm::length(p - centre), r, 0.3f) << d;
        const Vector3 tan = s->GetTangentAtDistance(d);
        EXPECT_NEAR(std::fabs(glm::dot(tan, glm::normalize(p - centre))), 0.f, 0.03f) << d;  // within 2 degrees
        // One unit along this circle turns the tangent by about 1.15 degrees, while 0.995 allows
        // about 5.7, so only a real kink fails.
        EXPECT_GT(glm::dot(tan, prevTangent), 0.995f) << d;                                  // no kinks
        prevTangent = tan;
    }
    EXPECT_NEAR(glm::length(s->GetPositionAtDistance(s->length()) - Vector3(2 * r, 0, 0)), 0.f, 0.01f);
    // Closed: distances wrap.
    Spline* loop = MakeSpline({{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {10, 0, -10}}, {}, 0.f, true);
    EXPECT_NEAR(glm::length(loop->GetPositionAtDistance(loop->length() + 3.f) - loop->GetPositionAtDistance(3.f)), 0.f,
                1e-3f);
}

TEST_F(SplineCourse, FollowerCarriesItsObjectOnlyWhileASplineIsAssigned) {
    Spline* s = MakeSpline({{0, 0, 0}, {0, 0, 50}, {0, 10, 100}});
    GameObject* boat = harness.Create("Boat");
    boat->transform().SetPosition({30, 0, 0});
    auto* follower = boat->AddComponent<SplineFollower>();
    follower->speed = 10.f;
    harness.Step(50);  // nothing assigned: stays
    EXPECT_EQ(boat->transform().position(), Vector3(30, 0, 0));

    follower->SetSpline(s);
    // The position is a distance along the rail, not a point in the world.
    follower->SetPosition(0.f);
    harness.Step(50);  // 1 s at 10 units/s
    EXPECT_NEAR(follower->position(), 10.f, 1e-3f);
    EXPECT_NEAR(glm::length(boat->transform().position() - s->GetPositionAtDistance(10.f)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::dot(boat->transform().forward(), s->GetTangentAtDistance(10.f)), 1.f, 1e-4f);

    // Half a second back at 10 units/s takes the follower from 10 to 5. The boat faces the way it
    // travels, hence the negated tangent.
    follower->direction = SplineFollower::Direction::Backward;
    harness.Step(25);
    EXPECT_NEAR(follower->position(), 5.f, 1e-3f);
    EXPECT_NEAR(glm::dot(boat->transform().forward(), -s->GetTangentAtDistance(5.f)), 1.f, 1e-4f);

    follower->direction = SplineFollower::Direction::Forward;
    // With one unit left and ten units of travel to come, the position has to stop at the rail's
    // length.
    follower->SetPosition(s->length() - 1.f);
    harness.Step(50);  // stops at the end
    EXPECT_NEAR(follower->position(), s->length(), 1e-3f);
    EXPECT_TRUE(follower->atEnd());

    follower->SetSpline(nullptr);
    const Vector3 left = boat->transform().position();
    harness.Step(20);
    EXPECT_EQ(boat->transform().position(), left);
}

TEST_F(SplineCourse, ABoatOnARailIsCarriedAndLeavesWithTheRailsSpeed) {
    Spline* s = MakeSpline({{0, 0.5f, 0}, {0, 3, 40}, {0, 6, 80}});
    VehicleController* vc = Boat(1, {0, 0.5f, 0});
    auto* follower = vc->gameObject()->AddComponent<SplineFollower>();
    follower->speed = 25.f;
    // Rotation is frozen while the rail sets the heading, so the physics cannot turn the hull
    // against it; the release has to lift this again.
    vc->body()->constraints = FreezeRotation;
    follower->SetSpline(s);
    follower->SetPosition(0.f);
    harness.Step(100);  // 2 s: 50 units along
    EXPECT_NEAR(glm::length(vc->transform()->position() - s->GetPositionAtDistance(50.f)), 0.f, 0.6f);
    follower->SetSpline(nullptr);
    vc->body()->constraints = ConstraintsNone;
    const float zAtRelease = vc->transform()->position().z;
    harness.Step(10);
    // Ten steps at 25 units/s cover about 5 units, so passing 4 means the body left with nearly
    // all of the rail's speed and did not start from rest.
    EXPECT_GT(vc->transform()->position().z, zAtRelease + 4.f);  // carried on by its own momentum
}

}  // namespace platform_test
