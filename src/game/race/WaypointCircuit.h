#pragma once
// The course as a closed, smoothed loop through the path nodes. It sits on the
// path container of a race scene; the racers' progress trackers and the AI
// drivers ask it for the point and the heading at a distance along the lap.
//
// At creation the node positions and the distance from node 0 to each node are
// cached (the last entry is node 0 again, so it holds the length of one lap).
// A position along the course is the uniform Catmull-Rom curve through the
// nodes around it, so the route passes through every node and bends smoothly
// between them; distances before 0 or past the lap wrap around.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class WaypointCircuit : public engine::Component {
public:
    struct RoutePoint {
        engine::Vector3 position{0.f};
        engine::Vector3 direction{0.f};  // unit length
    };

    // The nodes of the course, in driving order (scene data).
    struct WaypointList {
        WaypointCircuit* circuit = nullptr;
        std::vector<engine::Ref<engine::GameObject>> items;
    };

    WaypointCircuit() { waypointList.circuit = this; }

    WaypointList waypointList;

    int numPoints = 0;
    std::vector<engine::Vector3> points;  // numPoints + 1 entries, the last is node 0 again
    std::vector<float> distances;         // cumulative distance at each entry, entry 0 = 0
    bool distancesSorted = false;         // set with the cache: a binary search finds the segment
    // Length of one lap: 0 until a position is first asked for, then the last distance.
    float Length = 0.f;

    // Working values of the last curve evaluation.
    int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
    float i = 0.f;
    engine::Vector3 P0{0.f}, P1{0.f}, P2{0.f}, P3{0.f};

    // Drawing of the route in a course viewer.
    bool showPath = true;
    float pathSmoothness = 100.f;
    engine::Vector4 pathColor{1.f, 1.f, 0.f, 1.f};

    void OnCreate() override;

    // Rebuilds the cache from `waypointList.items` (done at creation).
    void CachePositionsAndDistances();
    // Counts the rebuilds: a point worked out for a distance holds while it stays.
    uint32_t routeVersion() const { return routeVersion_; }

    RoutePoint GetRoutePoint(float dist);
    engine::Vector3 GetRoutePosition(float dist);
    // The same, with a caller's guess at the segment (the index of the first
    // node at or past the distance, as the last call left it): a right guess
    // or the next segment spares the search; the guess is updated.
    RoutePoint GetRoutePoint(float dist, int* hint);
    engine::Vector3 GetRoutePosition(float dist, int* hint);

    // Uniform Catmull-Rom through p1 (at t = 0) and p2 (at t = 1).
    static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                      const engine::Vector3& p3, float t);

private:
    uint32_t routeVersion_ = 0;
};

}  // namespace game
