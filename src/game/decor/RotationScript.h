#pragma once
// Turns its object about its own up axis at 20 degrees a second.
#include "engine/core/Component.h"

namespace game {

class RotationScript : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 20.f;

    void OnFrame() override;
};

}  // namespace game
