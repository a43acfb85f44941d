#pragma once
// Marks the parent object of the course's checkpoint triggers.
#include "engine/core/Component.h"

namespace game {

class CheckpointContainer : public engine::Component {};

}  // namespace game
