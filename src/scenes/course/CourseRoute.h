#pragma once
// Checks that a course's path can be raced: a lap runs node by node from the
// first node round to the first again, so the loop must not cross itself, must
// not turn back on itself at any node, and its nodes must sit close enough
// together for progress along it to be counted.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "scenes/course/Course.h"

namespace scenes {

class CourseRoute {
public:
    // The sharpest turn allowed at one node, in degrees (the shipped courses
    // turn at most 22 degrees at a node).
    static constexpr float kMaxTurnDegrees = 120.f;
    // The longest stretch between two neighbouring nodes, in metres (the
    // shipped courses keep about 40 m).
    static constexpr float kMaxNodeGap = 400.f;

    struct Problem {
        std::string field;   // e.g. "path[7]"
        std::string detail;  // e.g. "turns back by 170 degrees, at most 120"
    };

    // Looks at the loop seen from above (x and z). Returns false and fills
    // `problem` with the first fault found along the lap.
    static bool Check(const std::vector<engine::Vector3>& path, Problem& problem);

    // The finish line and every time checkpoint lie on the course (within
    // one lane width of the path; the shipped ones lie within 2 m), and the
    // checkpoints follow each other in driving order from the line, so that
    // each can be reached in turn.
    static bool CheckPlaces(const Course& course, Problem& problem);
};

}  // namespace scenes
