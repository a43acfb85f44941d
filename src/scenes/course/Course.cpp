/*
 * Measures one lap of the closed course path; fewer than two nodes give 0.
 */
#include "scenes/course/Course.h"

namespace scenes {

float Course::PathLength() const {
    float total = 0.f;
    for (size_t i = 0; i < path.size() && path.size() > 1; ++i)
        total += engine::Math3::Distance(path[i], path[(i + 1) % path.size()]);
    return total;
}

}  // namespace scenes
