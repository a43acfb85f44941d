// The course loop: cached distances, the smoothed position along the lap,
// headings, and distances that run past the end or before the start.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/race/WaypointCircuit.h"
#include "support/ParamNames.h"
#include "support/SceneHarness.h"

using engine::Vector3;
using game::WaypointCircuit;
using testing_support::SceneHarness;

namespace {

constexpr float kPi = 3.14159265358979f;

WaypointCircuit* MakeCircuit(SceneHarness& h, const std::vector<Vector3>& nodes) {
    WaypointCircuit* circuit = nullptr;
    h.Build([&] {
        engine::GameObject* path = h.Create("Path");
        circuit = path->AddComponent<WaypointCircuit>();
        for (size_t k = 0; k < nodes.size(); ++k) {
            engine::GameObject* node = h.Create("Node" + std::to_string(k), path);
            node->transform().SetPosition(nodes[k]);
            circuit->waypointList.items.emplace_back(node);
        }
    });
    return circuit;
}

// n nodes on a circle of radius r around the origin, counter-clockwise seen from above.
std::vector<Vector3> Circle(int n, float r) {
    std::vector<Vector3> out;
    for (int k = 0; k < n; ++k) {
        const float a = 2.f * kPi * static_cast<float>(k) / static_cast<float>(n);
        out.emplace_back(r * std::cos(a), 0.f, r * std::sin(a));
    }
    return out;
}

float RadialError(WaypointCircuit& c, float r) {
    float worst = 0.f;
    const float length = c.distances.back();
    for (int s = 0; s < 500; ++s) {
        const Vector3 p = c.GetRoutePosition(length * static_cast<float>(s) / 500.f);
        worst = std::max(worst, std::abs(std::hypot(p.x, p.z) - r));
    }
    return worst;
}

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct CircleCase {
    int nodes;
    float radius;
    float maxRadialError;   // how far the smoothed loop may stray from the true circle
    float lengthTolerance;  // relative, against 2 pi r
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.nodes << " nodes, r = " << c.radius; }

class CircleCourse : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleCourse, LengthApproachesTheCircumferenceAndTheLoopHugsTheCircle) {
    const auto& c = GetParam();
    SceneHarness h;
    WaypointCircuit* circuit = MakeCircuit(h, Circle(c.nodes, c.radius));
    ASSERT_EQ(circuit->numPoints, c.nodes);
    ASSERT_EQ(circuit->distances.size(), static_cast<size_t>(c.nodes) + 1);
    const float circumference = 2.f * kPi * c.radius;
    EXPECT_NEAR(circuit->distances.back(), circumference, circumference * c.lengthTolerance);
    EXPECT_LT(circuit->distances.back(), circumference);  // chords are shorter than the arc
    EXPECT_LT(RadialError(*circuit, c.radius), c.maxRadialError);
}

INSTANTIATE_TEST_SUITE_P(Table, CircleCourse,
                         ::testing::Values(CircleCase{8, 100.f, 2.5f, 0.03f},    //
                                           CircleCase{16, 100.f, 0.4f, 0.007f},  //
                                           CircleCase{64, 100.f, 0.01f, 0.0005f}, CircleCase{48, 400.f, 0.05f, 0.001f}),
                         [](const auto& i) {
                             return testing_support::ParamName("nodes", i.param.nodes, "radius", i.param.radius);
                         });

TEST(WaypointCircuit, DenserNodesConvergeOnTheCircle) {
    float previous = 1e9f;
    for (int n : {6, 12, 24, 48}) {
        SceneHarness h;
        WaypointCircuit* circuit = MakeCircuit(h, Circle(n, 50.f));
        const float error = RadialError(*circuit, 50.f);
        EXPECT_LT(error, previous / 4.f) << n << " nodes";  // the error falls faster than 1/n^2
        previous = error;
    }
}

TEST(WaypointCircuit, CacheHoldsEachNodeAndItsDistanceFromTheStart) {
    SceneHarness h;
    // A 100 m square, driven from (0,0) towards +Z.
    WaypointCircuit* c = MakeCircuit(h, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}});
    ASSERT_EQ(c->numPoints, 4);
    const std::vector<float> expected{0.f, 100.f, 200.f, 300.f, 400.f};
    EXPECT_EQ(c->distances, expected);
    ExpectNear(c->points[4], c->points[0], 0.f);
    EXPECT_EQ(c->Length, 0.f);  // until a position is first asked for
    c->GetRoutePosition(10.f);
    EXPECT_EQ(c->Length, 400.f);
}

struct SquareCase {
    float dist;
    Vector3 expected;
};

void PrintTo(const SquareCase& c, std::ostream* os) { *os << "at " << c.dist << " m"; }

class SquareCourse : public ::testing::TestWithParam<SquareCase> {};

// On the square the route runs through every corner and bows outwards between
// them: half way along a side it is (-P0 + 9 P1 + 9 P2 - P3) / 16.
TEST_P(SquareCourse, PositionAtADistance) {
    SceneHarness h;
    WaypointCircuit* c = MakeCircuit(h, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}});
    ExpectNear(c->GetRoutePosition(GetParam().dist), GetParam().expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, SquareCourse,
                         ::testing::Values(SquareCase{0.f, {0, 0, 0}},           // start node
                                           SquareCase{100.f, {0, 0, 100}},       // each corner
                                           SquareCase{200.f, {100, 0, 100}},     //
                                           SquareCase{300.f, {100, 0, 0}},       //
                                           SquareCase{50.f, {-12.5f, 0, 50}},    // side middles bow out
                                           SquareCase{150.f, {50, 0, 112.5f}},   //
                                           SquareCase{350.f, {50, 0, -12.5f}},   //
                                           SquareCase{400.f, {0, 0, 0}},         // one lap: the start again
                                           SquareCase{450.f, {-12.5f, 0, 50}},   // into the second lap
                                           SquareCase{1350.f, {50, 0, 112.5f}},  // three laps on
                                           SquareCase{-50.f, {50, 0, -12.5f}},   // before the start
                                           SquareCase{-1000.f, {100, 0, 100}}),
                         [](const auto& i) { return testing_support::ParamName("at", i.param.dist); });

TEST(WaypointCircuit, DistancesWrapAroundTheLap) {
    SceneHarness h;
    WaypointCircuit* c = MakeCircuit(h, Circle(20, 120.f));
    const float length = c->distances.back();
    for (float d : {0.f, 3.7f, 155.f, length * 0.5f, length - 0.5f}) {
        const Vector3 base = c->GetRoutePosition(d);
        ExpectNear(c->GetRoutePosition(d + length), base, 0.02f);
        ExpectNear(c->GetRoutePosition(d + 5.f * length), base, 0.05f);
        ExpectNear(c->GetRoutePosition(d - length), base, 0.02f);
        ExpectNear(c->GetRoutePosition(d - 3.f * length), base, 0.05f);
    }
    ExpectNear(c->GetRoutePosition(length), c->GetRoutePosition(0.f), 1e-3f);
}

TEST(WaypointCircuit, RoutePointHeadsAlongTheCourse) {
    SceneHarness h;
    const float r = 200.f;
    WaypointCircuit* c = MakeCircuit(h, Circle(40, r));
    const float length = c->distances.back();
    for (float d : {0.f, length * 0.25f, length * 0.6f, length * 0.99f}) {
        const WaypointCircuit::RoutePoint p = c->GetRoutePoint(d);
        EXPECT_NEAR(engine::Math3::Magnitude(p.direction), 1.f, 1e-4f);
        // Counter-clockwise round the origin: the heading is the radius turned a quarter to the left.
        const Vector3 tangent = engine::Math3::Normalized(Vector3(-p.position.z, 0.f, p.position.x));
        EXPECT_GT(glm::dot(p.direction, tangent), 0.999f) << d;
    }
}

// A guess at the segment only spares the search: right, next, stale or
// nonsense guesses all give exactly the point found without one.
TEST(WaypointCircuit, ASegmentGuessGivesTheSamePointAsASearch) {
    SceneHarness h;
    WaypointCircuit* c = MakeCircuit(h, Circle(12, 80.f));
    const float length = c->distances.back();
    const float node3 = c->distances[3];
    for (float d : {0.f, node3, node3 + 0.01f, node3 - 0.01f, length * 0.5f, length - 0.05f, length + 7.f, -3.f}) {
        const Vector3 searched = c->GetRoutePosition(d);
        const WaypointCircuit::RoutePoint point = c->GetRoutePoint(d);
        for (int guess : {-5, -1, 0, 2, 3, 4, 11, 12, 13, 400}) {
            int hint = guess;
            const Vector3 guessed = c->GetRoutePosition(d, &hint);
            EXPECT_EQ(guessed, searched) << d << " guess " << guess;
            // The guess now names the first node at or past the distance.
            EXPECT_EQ(c->GetRoutePosition(d, &hint), searched) << d;
            const int found = hint;
            ASSERT_GE(found, 0);
            ASSERT_LE(found, c->numPoints);
            EXPECT_EQ(c->p2n, found % c->numPoints) << d;
            int pointHint = guess;
            const WaypointCircuit::RoutePoint guessedPoint = c->GetRoutePoint(d, &pointHint);
            EXPECT_EQ(guessedPoint.position, point.position) << d << " guess " << guess;
            EXPECT_EQ(guessedPoint.direction, point.direction) << d << " guess " << guess;
        }
    }
}

TEST(WaypointCircuit, FollowsTheHeightOfTheNodes) {
    SceneHarness h;
    WaypointCircuit* c = MakeCircuit(h, {{0, 0, 0}, {0, 10, 100}, {100, 10, 100}, {100, 0, 0}});
    EXPECT_NEAR(c->GetRoutePosition(c->distances[1]).y, 10.f, 1e-4f);
    EXPECT_NEAR(c->GetRoutePosition(c->distances[2]).y, 10.f, 1e-4f);
    EXPECT_GT(c->GetRoutePosition(c->distances[1] + c->distances[2] * 0.25f).y, 10.f);  // between two high nodes
}

TEST(WaypointCircuit, TooFewNodesBuildNoCacheAndStillAnswer) {
    for (const auto& nodes : {std::vector<Vector3>{}, std::vector<Vector3>{{5, 0, 5}}}) {
        SceneHarness h;
        WaypointCircuit* c = MakeCircuit(h, nodes);
        EXPECT_EQ(c->numPoints, static_cast<int>(nodes.size()));
        EXPECT_TRUE(c->distances.empty());
        ExpectNear(c->GetRoutePosition(12.f), Vector3(0.f), 0.f);
        EXPECT_EQ(c->Length, 0.f);
    }
}

TEST(WaypointCircuit, AMissingNodeIsSkippedWhenCaching) {
    SceneHarness h;
    WaypointCircuit* c = MakeCircuit(h, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}});
    c->waypointList.items[2] = nullptr;
    c->CachePositionsAndDistances();
    ASSERT_EQ(c->numPoints, 4);
    // The steps from node 1 and from node 2 add nothing and leave their entries at zero.
    const std::vector<float> expected{0.f, 0.f, 0.f, 100.f, 200.f};
    EXPECT_EQ(c->distances, expected);
    ExpectNear(c->points[1], Vector3(0.f), 0.f);
    ExpectNear(c->points[2], Vector3(0.f), 0.f);
    ExpectNear(c->points[3], {100, 0, 0}, 0.f);
}

TEST(WaypointCircuit, NodeMovedAfterCreationNeedsARecache) {
    SceneHarness h;
    WaypointCircuit* c = MakeCircuit(h, {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}});
    c->GetRoutePosition(0.f);
    c->waypointList.items[2]->transform().SetPosition({200, 0, 100});
    EXPECT_EQ(c->distances.back(), 400.f);  // cached at creation
    c->CachePositionsAndDistances();
    EXPECT_NEAR(c->distances.back(), 100.f + 200.f + std::hypot(100.f, 100.f) + 100.f, 1e-3f);
    ExpectNear(c->GetRoutePosition(c->distances[2]), {200, 0, 100}, 1e-3f);
}

}  // namespace
