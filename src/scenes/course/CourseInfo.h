#pragma once
// On the "Course" root object: what the whole course shares (its level and
// name, the water surface, the lane and the sky), for the renderer, the water
// and the race to read.
#include <string>

#include "engine/core/Component.h"
#include "scenes/course/Course.h"

namespace scenes {

class CourseInfo : public engine::Component {
public:
    int level = 0;
    std::string name;
    float waterLevel = 0.f;
    float laneWidth = 0.f;
    CourseSky sky;
    CourseFog fog;
};

}  // namespace scenes
