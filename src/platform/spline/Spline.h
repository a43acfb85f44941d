#pragma once
// A smooth curve through control points (a centripetal Catmull-Rom chain),
// in the local space of its object, measured by distance along it. Rails,
// ramps and paths use it through the spline follower.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace platform {

class Spline : public engine::Component {
public:
    // Control points in the object's local space; the curve passes through each.
    void SetPoints(std::vector<engine::Vector3> localPoints, bool closed = false);
    const std::vector<engine::Vector3>& points() const { return points_; }
    bool closed() const { return closed_; }

    // Length in world units (the object's scale is not applied: keep it 1).
    float length() const;
    // World position and unit tangent at a distance along the curve (clamped
    // to [0, length], or wrapped for a closed curve).
    engine::Vector3 GetPositionAtDistance(float distance) const;
    engine::Vector3 GetTangentAtDistance(float distance) const;

private:
    engine::Vector3 LocalAt(int segment, float t) const;
    void Measure() const;
    float ToSegment(float distance, int& segment) const;

    std::vector<engine::Vector3> points_;
    bool closed_ = false;
    // Arc-length table: cumulative distance at fixed parameter samples.
    mutable std::vector<float> table_;
    mutable bool measured_ = false;
    static constexpr int kSamples = 24;  // per segment
};

}  // namespace platform
