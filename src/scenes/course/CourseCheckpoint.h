#pragma once
// What a checkpoint trigger of a course carries: its kind and the seconds it
// adds to a checkpoint race's countdown. Same fields and values as the race's
// checkpoint component, which takes them over.
#include "engine/core/Component.h"

namespace scenes {

class CourseCheckpoint : public engine::Component {
public:
    static constexpr int kSpeedtrap = 0;
    static constexpr int kTimeCheckpoint = 1;

    int checkpointType = kTimeCheckpoint;
    float timeToAdd = 0.f;  // seconds
};

}  // namespace scenes
