#pragma once
// Turns its object about its own backward axis, `Speed` degrees a second,
// after all frame updates (a rotor facing the course).
#include "engine/core/Component.h"

namespace game {

class FinishRotationScript : public engine::Component {
public:
    float Speed = 30.f;

    void OnAfterFrame() override;
};

}  // namespace game
