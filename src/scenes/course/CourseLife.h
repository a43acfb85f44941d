#pragma once
// What keeps a course alive, as read from its file (optional sections
// "traffic", "floatingProps" and "decor"; assets/courses/README.md): the
// paths of the ambient traffic boats with their switch volumes, the loose
// props floating beside the lane, and the decor around the course.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace scenes {

struct CourseTrafficSwitch {
    engine::Vector3 position{0.f};
    float yaw = 0.f;
    float width = 0.f;  // across the lane
};

struct CourseTrafficPath {
    std::vector<engine::Vector3> points;  // in cruising order
    int restartPoint = 0;                 // where a boat jumps back to after the last point
    float speed = 0.f;                    // cruising speed, m/s
    std::vector<int> boats;               // the point each boat starts on
    // Volumes that switch the group on and off as the player passes; a group
    // with switches starts off, one without is always on.
    std::vector<CourseTrafficSwitch> switches;
};

struct CourseFloatingProp {
    std::string kind;    // "crate", "barrel", "buoy", "debris"
    std::string motion;  // "float" (buoyancy) or "drift" (driven drift and bob)
    engine::Vector3 position{0.f};
    float yaw = 0.f;
};

struct CourseDecor {
    // "balloon", "shark", "sign", "flag", "windmill", "lighthouse"
    std::string kind;
    engine::Vector3 position{0.f};
    float yaw = 0.f;
    // balloon: `position` and `to` are the ends of its trip; shark: `position`
    // is the trigger across the lane, the fin glides from `from` to `to`.
    engine::Vector3 from{0.f};
    engine::Vector3 to{0.f};
};

struct CourseLife {
    std::vector<CourseTrafficPath> traffic;
    std::vector<CourseFloatingProp> floatingProps;
    std::vector<CourseDecor> decor;
};

}  // namespace scenes
