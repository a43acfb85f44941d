/*
 * Works on the course seen from above, with height dropped, and treats the path as a closed loop
 * whose last node joins the first. One check tests the loop's own shape: the spacing of nodes, the
 * turn at each node, then crossings between stretches. The other projects the finish line and
 * checkpoints onto the loop and compares how far along the lap they lie. Both stop at the first
 * fault, fill in the problem and return false; on success they leave the problem untouched.
 */
#include "scenes/course/CourseRoute.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {

struct P2 {
    double x, z;
};

P2 Flat(const engine::Vector3& v) { return {v.x, v.z}; }

// The sign tells which side of the line o to a the point b is on, and zero means in line. With o
// (0,0), a (10,0) and b (5,3) it gives 30.
double Cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// The small tolerance lets rounding noise count as in line, which Meet relies on to notice
// touching ends.
int Side(double c) { return c > 1e-9 ? 1 : c < -1e-9 ? -1 : 0; }

// Compares bounds only, so the answer holds only when p is already known to be in line with a and
// b.
bool OnSegment(P2 a, P2 b, P2 p) {
    return std::min(a.x, b.x) - 1e-9 <= p.x && p.x <= std::max(a.x, b.x) + 1e-9 && std::min(a.z, b.z) - 1e-9 <= p.z &&
           p.z <= std::max(a.z, b.z) + 1e-9;
}

// Whether segments ab and cd touch or cross.
bool Meet(P2 a, P2 b, P2 c, P2 d) {
    const int d1 = Side(Cross(c, d, a)), d2 = Side(Cross(c, d, b));
    const int d3 = Side(Cross(a, b, c)), d4 = Side(Cross(a, b, d));
    // A true crossing: each segment has its ends strictly on opposite sides of the other. Touching
    // ends and overlaps in line give a zero side and fall to the test below.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
           (d4 == 0 && OnSegment(a, b, d));
}

// The nearest point of the closed path to p: its distance and how far along the lap it lies.
struct OnPath {
    double distance, along;
};
OnPath Nearest(const std::vector<P2>& path, P2 p) {
    OnPath best{1e300, 0.0};
    double along = 0.0;
    for (size_t i = 0; i < path.size(); ++i) {
        const P2 a = path[i], b = path[(i + 1) % path.size()];
        const double dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
        // Clamping keeps the projection between the two nodes; a stretch of zero length uses its
        // start instead of dividing by zero.
        const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(a.x + t * dx - p.x, a.z + t * dz - p.z);
        const double len = std::sqrt(len2);
        // The strict comparison keeps the earlier stretch on a tie, so a place exactly on the
        // first node counts as 0 along, not a full lap.
        if (d < best.distance) best = {d, along + t * len};
        along += len;
    }
    return best;
}

}  // namespace

bool CourseRoute::CheckPlaces(const Course& course, Problem& problem) {
    std::vector<P2> p;
    for (const auto& v : course.path) p.push_back(Flat(v));
    if (p.size() < 3) return true;
    double lap = 0.0;
    for (size_t i = 0; i < p.size(); ++i)
        lap += std::hypot(p[(i + 1) % p.size()].x - p[i].x, p[(i + 1) % p.size()].z - p[i].z);
    const double reach = course.laneWidth;
    const OnPath line = Nearest(p, Flat(course.finishLine.position));
    if (line.distance > reach) {
        problem = {
            "finishLine.position",
            fmt::format("lies {:.0f} m off the path, must be within the lane width ({:.0f} m)", line.distance, reach)};
        return false;
    }
    double previous = 0.0;
    for (size_t i = 0; i < course.checkpoints.size(); ++i) {
        const OnPath at = Nearest(p, Flat(course.checkpoints[i].position));
        const std::string field = fmt::format("checkpoints[{}].position", i);
        if (at.distance > reach) {
            problem = {field, fmt::format("lies {:.0f} m off the path, must be within the lane width ({:.0f} m)",
                                          at.distance, reach)};
            return false;
        }
        // How far past the finish line, along the lap.
        const double past = std::fmod(at.along - line.along + lap, lap);
        // Starting from 0 rejects a first checkpoint exactly on the line, and equality also
        // rejects two checkpoints at the same distance.
        if (past <= previous) {
            problem = {field,
                       i == 0 ? std::string("lies on the finish line, must come after it")
                              : fmt::format("comes before checkpoints[{}] along the lap, must come after it", i - 1)};
            return false;
        }
        previous = past;
    }
    return true;
}

bool CourseRoute::Check(const std::vector<engine::Vector3>& path, Problem& problem) {
    const size_t n = path.size();
    if (n < 3) return true;  // the list's own minimum is checked by the reader
    std::vector<P2> p;
    p.reserve(n);
    for (const auto& v : path) p.push_back(Flat(v));

    // The gaps of the whole loop are checked before any turn, so a long gap late in the lap is
    // reported ahead of a sharp turn early on.
    for (size_t i = 0; i < n; ++i) {
        const size_t next = (i + 1) % n;
        const double gap = std::hypot(p[next].x - p[i].x, p[next].z - p[i].z);
        if (gap > kMaxNodeGap) {
            problem = {fmt::format("path[{}]", next),
                       fmt::format("is {:.0f} m from path[{}], must be at most {:.0f} m away", gap, i, kMaxNodeGap)};
            return false;
        }
    }

    // The turn at each node between the stretch that arrives and the one that leaves.
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at the
        // first node.
        const P2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        const double h1 = std::atan2(b.z - a.z, b.x - a.x), h2 = std::atan2(c.z - b.z, c.x - b.x);
        // The remainder brings the difference into half a circle either way: headings of 170 and
        // -170 degrees differ by 20, not 340.
        double turn = std::fabs(std::remainder(h2 - h1, 2.0 * M_PI)) * 180.0 / M_PI;
        if (turn > kMaxTurnDegrees) {
            problem = {fmt::format("path[{}]", i),
                       fmt::format("turns back by {:.0f} degrees, at most {:.0f}", turn, kMaxTurnDegrees)};
            return false;
        }
    }

    // No two stretches that are not neighbours may touch.
    for (size_t i = 0; i < n; ++i) {
        const P2 a = p[i], b = p[(i + 1) % n];
        // Starting two ahead skips the next stretch, which shares a node and would count as
        // touching, and tests each pair once.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the last stretch ends where the first begins
            if (Meet(a, b, p[j], p[(j + 1) % n])) {
                problem = {fmt::format("path[{}]", i),
                           fmt::format("crosses the course: the stretch to path[{}] meets the one from path[{}] "
                                       "to path[{}]",
                                       (i + 1) % n, j, (j + 1) % n)};
                return false;
            }
        }
    }
    return true;
}

}  // namespace scenes
