#pragma once
// A checkpoint trigger of the course: a speed trap or a time checkpoint that
// adds `timeToAdd` seconds to a count-down race.
#include "engine/core/Component.h"

namespace game {

class Checkpoint : public engine::Component {
public:
    enum class CheckpointType { Speedtrap = 0, TimeCheckpoint = 1 };
    CheckpointType checkpointType = CheckpointType::TimeCheckpoint;
    float timeToAdd = 0.f;
};

}  // namespace game
