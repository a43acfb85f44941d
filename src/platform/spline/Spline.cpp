/*
 * Runs a smooth curve through local points and answers world positions and tangents by distance
 * along it. Measure samples the curve into a table of running lengths, ToSegment uses it to turn a
 * distance into a segment and a parameter, and LocalAt evaluates the curve there. SetPoints
 * discards the measurement, and the next length() rebuilds it. Distances are measured in local
 * space, before the transform applies.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace platform {

using namespace engine;

void Spline::SetPoints(std::vector<Vector3> localPoints, bool closed) {
    points_ = std::move(localPoints);
    // A loop needs at least three points; fewer are treated as open.
    closed_ = closed && points_.size() > 2;
    measured_ = false;
}

namespace {
// Four points make three segments when open and four when closed.
int SegmentCount(size_t points, bool closed) {
    if (points < 2) return 0;
    return static_cast<int>(closed ? points : points - 1);
}
}  // namespace

Vector3 Spline::LocalAt(int seg, float t) const {
    const int n = static_cast<int>(points_.size());
    auto at = [&](int i) -> Vector3 {
        // % keeps the sign in C++, hence the second one: with n = 4, index -1 becomes 3.
        if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
        // Open ends: extend the curve's own bend one point past each end.
        auto p = [&](int k) { return points_[static_cast<size_t>(k)]; };
        // Points 0, 1, 4 get 1 before the start, as a parabola would; two points extend in a
        // straight line.
        if (i < 0) return n > 2 ? 3.f * p(0) - 3.f * p(1) + p(2) : 2.f * p(0) - p(1);
        if (i >= n) return n > 2 ? 3.f * p(n - 1) - 3.f * p(n - 2) + p(n - 3) : 2.f * p(n - 1) - p(n - 2);
        return p(i);
    };
    const Vector3 p0 = at(seg - 1), p1 = at(seg), p2 = at(seg + 1), p3 = at(seg + 2);
    // Centripetal parameterisation (alpha 0.5): no cusps or loops.
    auto knot = [](float k, const Vector3& a, const Vector3& b) {
        // The floor keeps the knots apart when points coincide, so no division below is by zero.
        return k + std::sqrt(std::max(glm::length(b - a), 1e-4f));
    };
    const float t0 = 0.f, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
    // t from 0 to 1 covers only the middle span, from p1 to p2.
    const float u = t1 + (t2 - t1) * t;
    const Vector3 a1 = ((t1 - u) * p0 + (u - t0) * p1) / (t1 - t0);
    const Vector3 a2 = ((t2 - u) * p1 + (u - t1) * p2) / (t2 - t1);
    const Vector3 a3 = ((t3 - u) * p2 + (u - t2) * p3) / (t3 - t2);
    const Vector3 b1 = ((t2 - u) * a1 + (u - t0) * a2) / (t2 - t0);
    const Vector3 b2 = ((t3 - u) * a2 + (u - t1) * a3) / (t3 - t1);
    return ((t2 - u) * b1 + (u - t1) * b2) / (t2 - t1);
}

void Spline::Measure() const {
    measured_ = true;
    table_.clear();
    const int segs = SegmentCount(points_.size(), closed_);
    if (segs == 0) return;
    table_.reserve(static_cast<size_t>(segs * kSamples + 1));
    table_.push_back(0.f);
    Vector3 prev = LocalAt(0, 0.f);
    for (int s = 0; s < segs; ++s)
        for (int i = 1; i <= kSamples; ++i) {
            const Vector3 p = LocalAt(s, static_cast<float>(i) / kSamples);
            table_.push_back(table_.back() + glm::length(p - prev));
            prev = p;
        }
}

float Spline::length() const {
    if (!measured_) Measure();
    return table_.empty() ? 0.f : table_.back();
}

float Spline::ToSegment(float distance, int& segment) const {
    const float len = length();
    if (table_.size() < 2) {
        segment = 0;
        return 0.f;
    }
    // On a loop of length 100, distance 130 means 30; an open curve stops at its ends.
    float d = closed_ ? Mathf::Repeat(distance, len) : std::clamp(distance, 0.f, len);
    auto it = std::upper_bound(table_.begin(), table_.end(), d);
    // Keeps both i - 1 and i inside the table, also at the very end.
    size_t i = static_cast<size_t>(std::clamp<long>(it - table_.begin(), 1, static_cast<long>(table_.size() - 1)));
    const float span = table_[i] - table_[i - 1];
    const float frac = span > 0.f ? (d - table_[i - 1]) / span : 0.f;
    const float sample = static_cast<float>(i - 1) + frac;  // in samples from the start
    // At the end of three segments the quotient is 3; the limit gives segment 2 with parameter 1.
    segment = std::min(static_cast<int>(sample / kSamples), SegmentCount(points_.size(), closed_) - 1);
    return std::clamp(sample / kSamples - static_cast<float>(segment), 0.f, 1.f);
}

Vector3 Spline::GetPositionAtDistance(float distance) const {
    if (points_.empty()) return transform()->position();
    if (points_.size() == 1) return transform()->TransformPoint(points_[0]);
    int seg = 0;
    const float t = ToSegment(distance, seg);
    return transform()->TransformPoint(LocalAt(seg, t));
}

Vector3 Spline::GetTangentAtDistance(float distance) const {
    if (points_.size() < 2) return transform()->forward();
    int seg = 0;
    const float t = ToSegment(distance, seg);
    const float e = 1e-3f;
    // At a segment's ends the difference becomes one-sided, as t must stay within 0 to 1.
    const Vector3 a = LocalAt(seg, std::max(t - e, 0.f)), b = LocalAt(seg, std::min(t + e, 1.f));
    const Vector3 d = transform()->TransformDirection(b - a);
    return glm::length(d) > 1e-9f ? glm::normalize(d) : transform()->forward();
}

}  // namespace platform
