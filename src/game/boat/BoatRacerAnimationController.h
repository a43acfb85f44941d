#pragma once
// The rider's animation on the player's boat. `counter` is the shared rider
// state the controls write: 0 idle, 1 accelerate, 2 left, 3 right, 4 brake.
#include "engine/core/Component.h"

namespace game {

class BoatRacerAnimationController : public engine::Component {
public:
    static inline int counter = 0;
};

}  // namespace game
