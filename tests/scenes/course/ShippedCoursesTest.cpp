// The twelve shipped courses: each loads, holds what a race needs, has a lap
// of the level's length, and is smooth and wide enough to race at speed with
// everything on the racing line.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/race/WaypointCircuit.h"
#include "scenes/course/CourseBuilder.h"
#include "scenes/course/CourseFile.h"
#include "support/ParamNames.h"
#include "support/SceneHarness.h"

using engine::Vector3;
using testing_support::SceneHarness;

namespace {

constexpr int kLevels = 12;

// Allowed lap length of a level: 1.1-1.35 km at level 1 up to 2.8-3.2 km at level 12.
float LapMin(int level) { return 1100.f + (level - 1) * (2800.f - 1100.f) / (kLevels - 1); }
float LapMax(int level) { return 1350.f + (level - 1) * (3200.f - 1350.f) / (kLevels - 1); }

struct Sampled {
    std::vector<Vector3> points;  // the route every metre
    float step = 1.f;

    // Distance along the lap of the route point nearest to p, and how far p is from it.
    std::pair<float, float> Nearest(const Vector3& p) const {
        float best = 1e30f;
        size_t at = 0;
        for (size_t k = 0; k < points.size(); ++k) {
            const float d = std::hypot(points[k].x - p.x, points[k].z - p.z);
            if (d < best) {
                best = d;
                at = k;
            }
        }
        return {static_cast<float>(at) * step, best};
    }

    // The route of `c` as the race places it, a point a metre over one lap.
    static Sampled RouteOf(const scenes::Course& c) {
        SceneHarness h;
        scenes::PlacedCourse placed;
        h.Build([&] { placed = scenes::CourseBuilder::Place(c); });
        game::WaypointCircuit& circuit = *placed.circuit;
        circuit.GetRoutePosition(0.f);
        Sampled route;
        route.lap = circuit.Length;
        for (float d = 0.f; d < route.lap; d += route.step) route.points.push_back(circuit.GetRoutePosition(d));
        return route;
    }
    float lap = 0.f;  // the lap's length
};

class ShippedCourse : public ::testing::TestWithParam<int> {};

TEST_P(ShippedCourse, LoadsWithEverythingARaceNeeds) {
    const int level = GetParam();
    const auto r = scenes::CourseFile::Load(scenes::CourseFile::LevelPath(level));
    ASSERT_TRUE(r) << r.error;
    const scenes::Course& c = *r.course;
    EXPECT_EQ(c.level, level);
    EXPECT_GE(c.spawnPoints.size(), 8u);
    EXPECT_GE(c.checkpoints.size(), 1u);
    EXPECT_GE(c.checkpointObjects.size(), 1u);
    EXPECT_GE(c.ramps.size(), 1u);
    EXPECT_FALSE(c.buoys.empty());
    EXPECT_FALSE(c.scenery.empty());
    EXPECT_GE(c.brakeZones.size(), 1u);
    EXPECT_GE(c.nitroZones.size(), 1u);
    EXPECT_GE(c.laneWidth, 40.f);

    SceneHarness h;
    scenes::PlacedCourse placed;
    h.Build([&] { placed = scenes::CourseBuilder::Place(c); });
    game::WaypointCircuit& circuit = *placed.circuit;
    circuit.GetRoutePosition(0.f);
    const float lap = circuit.Length;
    EXPECT_GE(lap, LapMin(level));
    EXPECT_LE(lap, LapMax(level));

    Sampled route;
    for (float d = 0.f; d < lap; d += route.step) route.points.push_back(circuit.GetRoutePosition(d));

    // Generous bends: the heading turns by no more than a 60 m radius allows.
    float tightest = 1e30f;
    for (float d = 0.f; d < lap; d += 4.f) {
        const Vector3 a = circuit.GetRoutePoint(d - 6.f).direction;
        const Vector3 b = circuit.GetRoutePoint(d + 6.f).direction;
        const float angle = std::acos(std::min(1.f, glm::dot(a, b)));
        if (angle > 1e-6f) tightest = std::min(tightest, 12.f / angle);
    }
    EXPECT_GE(tightest, 60.f) << "level " << level;

    // The finish line is where the lap starts; the grid waits just behind it, slot 0 in front.
    EXPECT_LT(route.Nearest(c.finishLine.position).second, 0.5f);
    float previousBack = 0.f;
    for (size_t k = 0; k < c.spawnPoints.size(); ++k) {
        const auto [at, off] = route.Nearest(c.spawnPoints[k].position);
        const float behind = lap - at;
        EXPECT_GT(behind, 5.f) << "slot " << k;
        EXPECT_LT(behind, 120.f) << "slot " << k;
        EXPECT_GE(behind, previousBack) << "slot " << k;
        EXPECT_LT(off, c.laneWidth / 2.f) << "slot " << k;
        previousBack = behind;
    }

    // Checkpoints on the racing line, in order along the lap, the first one
    // reachable within the 10 s a checkpoint race starts with.
    float previous = -1.f;
    for (size_t k = 0; k < c.checkpoints.size(); ++k) {
        const auto [at, off] = route.Nearest(c.checkpoints[k].position);
        EXPECT_LT(off, 1.f) << "checkpoint " << k;
        EXPECT_GT(at, previous) << "checkpoint " << k;
        EXPECT_GT(c.checkpoints[k].width, c.laneWidth) << "checkpoint " << k;
        previous = at;
    }
    EXPECT_LT(route.Nearest(c.checkpoints[0].position).first, 400.f);
    for (size_t k = 0; k < c.ramps.size(); ++k) EXPECT_LT(route.Nearest(c.ramps[k].position).second, 1.f);
    for (const auto& z : c.nitroZones) EXPECT_LT(route.Nearest(z.position).second, 1.f);
    for (const auto& z : c.brakeZones) EXPECT_LT(route.Nearest(z.position).second, 1.f);

    // Islands and rocks stay off the lane.
    for (const auto& s : c.scenery) EXPECT_GT(route.Nearest(s.position).second, c.laneWidth / 2.f + s.radius);

    // Each difficulty brings its own objects, away from the start: easy's
    // buoys just outside the lane, the others' in the outer 10 m of it
    // either side (clear of the racing line).
    const std::vector<scenes::CourseDifficultyObject>* groups[3] = {
        &c.difficultyObjects.easy, &c.difficultyObjects.medium, &c.difficultyObjects.hard};
    std::set<std::set<std::string>> kinds;
    for (const auto* group : groups) {
        ASSERT_FALSE(group->empty()) << "level " << level;
        const bool outside = group == groups[0];
        std::set<std::string> k;
        for (const auto& o : *group) {
            const auto [at, off] = route.Nearest(o.position);
            EXPECT_GT(off, outside ? c.laneWidth / 2.f : c.laneWidth / 2.f - 10.f) << o.kind << " at " << at;
            EXPECT_LT(off, outside ? c.laneWidth / 2.f + 12.f : c.laneWidth / 2.f) << o.kind << " at " << at;
            EXPECT_GT(at, 60.f);
            EXPECT_LT(at, lap - 100.f);
            k.insert(o.kind);
        }
        kinds.insert(k);
    }
    EXPECT_EQ(kinds.size(), 3u) << "level " << level << ": every difficulty looks different";
}

// Life beside the lane: traffic cruising clear of it with its switches across
// it, floating props just outside the buoys, and the decor of every course.
TEST_P(ShippedCourse, IsAliveBesideTheLane) {
    const int level = GetParam();
    const auto r = scenes::CourseFile::Load(scenes::CourseFile::LevelPath(level));
    ASSERT_TRUE(r) << r.error;
    const scenes::Course& c = *r.course;
    const Sampled route = Sampled::RouteOf(c);
    const float edge = c.laneWidth / 2.f;

    ASSERT_FALSE(c.life.traffic.empty());
    for (const auto& t : c.life.traffic) {
        for (const Vector3& p : t.points) EXPECT_GT(route.Nearest(p).second, edge + 10.f);
        for (const auto& sw : t.switches) {
            EXPECT_LT(route.Nearest(sw.position).second, 1.f);
            EXPECT_GT(sw.width, c.laneWidth);
        }
        EXPECT_FALSE(t.switches.empty());
    }
    EXPECT_GE(c.life.floatingProps.size(), 4u);
    for (const auto& p : c.life.floatingProps) {
        const float off = route.Nearest(p.position).second;
        EXPECT_GT(off, edge + 9.f);
        EXPECT_LT(off, edge + 24.f);  // where the racers see them
    }
    std::multiset<std::string> kinds;
    for (const auto& d : c.life.decor) {
        kinds.insert(d.kind);
        if (d.kind == "shark") {
            EXPECT_LT(route.Nearest(d.position).second, 1.f);  // the trigger, across the lane
            EXPECT_GT(route.Nearest(d.from).second, edge);
            EXPECT_GT(route.Nearest(d.to).second, edge);
        }
    }
    for (const char* k : {"balloon", "shark", "sign"}) EXPECT_GE(kinds.count(k), 1u) << k;
    EXPECT_EQ(kinds.count("flag"), 2u);
}

// A checkpoint race every boat can finish: the first checkpoint just after the
// line, each one giving the time to reach the next at a pace well under the
// slowest boat's lap average, gates that reach far beyond the lane, and no
// ramp or rail where a boat flying off a ramp or a jump pad comes down.
TEST_P(ShippedCourse, GivesTimeToReachEveryCheckpointAndRoomToLand) {
    constexpr float kPace = 25.f;      // m/s at which every checkpoint's time suffices
    constexpr float kOverhang = 25.f;  // m a gate reaches beyond each edge of the lane
    constexpr float kFlight = 90.f;    // m beyond a lip or a pad with no ramp or rail
    const int level = GetParam();
    const auto r = scenes::CourseFile::Load(scenes::CourseFile::LevelPath(level));
    ASSERT_TRUE(r) << r.error;
    const scenes::Course& c = *r.course;
    const Sampled route = Sampled::RouteOf(c);
    const float lap = route.lap;

    // 10 s from a standing start on the grid, 120 m behind the line at most.
    EXPECT_LT(route.Nearest(c.checkpoints[0].position).first, 100.f);
    for (size_t k = 0; k < c.checkpoints.size(); ++k) {
        const float at = route.Nearest(c.checkpoints[k].position).first;
        // The next one, the first of the next lap after the last.
        const float next = k + 1 < c.checkpoints.size() ? route.Nearest(c.checkpoints[k + 1].position).first
                                                        : lap + route.Nearest(c.checkpoints[0].position).first;
        EXPECT_GE(c.checkpoints[k].timeToAdd * kPace, next - at) << "checkpoint " << k;
        EXPECT_GE(c.checkpoints[k].width, c.laneWidth + 2.f * kOverhang) << "checkpoint " << k;
    }

    // Where boats leave the water (ramp lips, pads) and where a solid rises from it (ramp feet, rails).
    std::vector<float> takeOffs, solids;
    for (const auto& ramp : c.ramps) {
        const float mid = route.Nearest(ramp.position).first;
        takeOffs.push_back(mid + ramp.length / 2.f);
        solids.push_back(mid - ramp.length / 2.f);
    }
    for (const auto& pad : c.jumpPads) takeOffs.push_back(route.Nearest(pad.position).first + pad.length / 2.f);
    for (const auto& rail : c.rails) solids.push_back(route.Nearest(rail.points.front()).first);
    for (float from : takeOffs) {
        for (float foot : solids) {
            const float ahead = std::fmod(foot - from + 2.f * lap, lap);
            EXPECT_GT(ahead, kFlight) << "a ramp or rail " << ahead << " m after a take-off at " << from << " m";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedCourse, ::testing::Range(1, kLevels + 1),
                         [](const auto& i) { return testing_support::ParamName("level", i.param); });

TEST(ShippedCourses, LapsGrowFromLevelToLevelAndNoTwoAreAlike) {
    float previous = 0.f;
    std::set<std::string> names;
    for (int level = 1; level <= kLevels; ++level) {
        const auto r = scenes::CourseFile::Load(scenes::CourseFile::LevelPath(level));
        ASSERT_TRUE(r) << r.error;
        EXPECT_GT(r.course->PathLength(), previous + 100.f) << "level " << level;
        previous = r.course->PathLength();
        names.insert(r.course->name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kLevels));
}

}  // namespace
