#pragma once
// The traffic boat's warning when the player turns up in front of it: the
// headlights flash at once and the horn sounds `hornDelay` seconds later,
// unless the way is clear by then (the boat's sensor check cancels both).
#include "engine/core/Component.h"

namespace game {

class TrafficAlert : public engine::Component {
public:
    float hornDelay = 0.4f;

    void OnFrame() override;

private:
    bool playerWasAhead_ = false;
};

}  // namespace game
