#pragma once
// Marks the parent object of a course's checkpoint triggers ("Checkpoints").
#include "engine/core/Component.h"

namespace scenes {

class CourseCheckpointContainer : public engine::Component {};

}  // namespace scenes
