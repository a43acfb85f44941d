#pragma once
// The spline of a rail, on its "SplineRampIn" volume (the volume that hands a
// boat to the rail). Points are in the course's space (relative to the
// "Course" root), in riding order; the "SplineRampOut" volume sits at the last.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace scenes {

class CourseRail : public engine::Component {
public:
    std::vector<engine::Vector3> points;
    float width = 0.f;
};

}  // namespace scenes
