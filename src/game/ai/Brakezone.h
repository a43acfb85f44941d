#pragma once
// A trigger volume before a tight bend: an AI racer inside holds
// `targetSpeed` (in its drive's speed unit) as its top speed.
#include "engine/core/Component.h"

namespace game {

class Brakezone : public engine::Component {
public:
    float targetSpeed = 20.f;
};

}  // namespace game
