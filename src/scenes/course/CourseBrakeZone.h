#pragma once
// A brake zone before a tight bend: the top speed an AI racer holds while
// inside (in the drive's speed unit, km/h).
#include "engine/core/Component.h"

namespace scenes {

class CourseBrakeZone : public engine::Component {
public:
    float targetSpeed = 20.f;
};

}  // namespace scenes
