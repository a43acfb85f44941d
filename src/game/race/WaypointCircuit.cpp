#include "game/race/WaypointCircuit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

using engine::Vector3;

void WaypointCircuit::OnCreate() { CachePositionsAndDistances(); }

void WaypointCircuit::CachePositionsAndDistances() {
    const int n = static_cast<int>(waypointList.items.size());
    ++routeVersion_;
    points.clear();
    distances.clear();
    if (n > 1) {
        points.assign(static_cast<size_t>(n) + 1, Vector3(0.f));
        distances.assign(static_cast<size_t>(n) + 1, 0.f);
        float accumulated = 0.f;
        for (int k = 0; k <= n; ++k) {
            engine::GameObject* a = waypointList.items[static_cast<size_t>(k % n)].get();
            engine::GameObject* b = waypointList.items[static_cast<size_t>((k + 1) % n)].get();
            if (a && b) {
                const Vector3 pa = a->transform().position();
                points[static_cast<size_t>(k)] = pa;
                distances[static_cast<size_t>(k)] = accumulated;
                accumulated += engine::Math3::Distance(pa, b->transform().position());
            }
        }
    }
    numPoints = n;
    Length = 0.f;
    // Missing waypoints leave gaps that are not in order.
    distancesSorted = n > 1 && std::is_sorted(distances.begin(), distances.begin() + n);
}

Vector3 WaypointCircuit::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                    float t) {
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * (t * t) +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * (t * t * t));
}

Vector3 WaypointCircuit::GetRoutePosition(float dist) { return GetRoutePosition(dist, nullptr); }

Vector3 WaypointCircuit::GetRoutePosition(float dist, int* hint) {
    if (distances.empty() || numPoints < 2) return points.empty() ? Vector3(0.f) : points.front();
    if (Length == 0.f) Length = distances.back();
    if (!(Length > 0.f) || !std::isfinite(dist)) return points.front();

    // Within four laps, taking off two laps and then one is exact (each
    // difference is of numbers within a factor of two), as fmod is.
    if (dist >= 0.f && dist < 4.f * Length) {
        if (dist >= 2.f * Length) dist -= 2.f * Length;
        if (dist >= Length) dist -= Length;
    } else {
        dist = std::fmod(dist, Length);
    }
    if (dist < 0.f) dist += Length;
    if (dist >= Length) dist -= Length;  // rounding of fmod on the negative side

    // The first point at or past dist.
    int point = 0;
    if (distancesSorted && static_cast<int>(distances.size()) >= numPoints) {
        // A caller asking along the course frame after frame mostly stays
        // on the segment it asked about last, or moves on to the next one.
        auto firstAtOrPast = [&](int k) {
            return k >= 0 && k <= numPoints && (k == numPoints || distances[static_cast<size_t>(k)] >= dist) &&
                   (k == 0 || distances[static_cast<size_t>(k - 1)] < dist);
        };
        if (hint && firstAtOrPast(*hint)) {
            point = *hint;
        } else if (hint && firstAtOrPast(*hint + 1)) {
            point = *hint + 1;
        } else {
            point = static_cast<int>(std::lower_bound(distances.begin(), distances.begin() + numPoints, dist) -
                                     distances.begin());
        }
        if (hint) *hint = point;
    } else {
        while (point < numPoints && distances[static_cast<size_t>(point)] < dist) ++point;
    }

    // Wrapped indices; point is within 0..numPoints, so one subtraction
    // does what the remainder would.
    auto wrap = [n = numPoints](int k) { return k >= n ? k - n : k; };
    p1n = wrap((point - 1) + numPoints);
    p2n = point;
    i = engine::Mathf::InverseLerp(distances[static_cast<size_t>(p1n)], distances[static_cast<size_t>(p2n)], dist);

    p0n = wrap((point - 2) + numPoints);
    p3n = wrap(point + 1);
    p2n = wrap(p2n);

    P0 = points[static_cast<size_t>(p0n)];
    P1 = points[static_cast<size_t>(p1n)];
    P2 = points[static_cast<size_t>(p2n)];
    P3 = points[static_cast<size_t>(p3n)];
    return CatmullRom(P0, P1, P2, P3, i);
}

WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float dist) { return GetRoutePoint(dist, nullptr); }

WaypointCircuit::RoutePoint WaypointCircuit::GetRoutePoint(float dist, int* hint) {
    int local = hint ? *hint : -1;
    const Vector3 p1 = GetRoutePosition(dist, &local);
    const Vector3 p2 = GetRoutePosition(dist + 0.1f, &local);
    if (hint) *hint = local;
    return RoutePoint{p1, engine::Math3::Normalized(p2 - p1)};
}

}  // namespace game
