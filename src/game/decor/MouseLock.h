#pragma once
// Keeps the mouse cursor hidden over the window while its object is active
// (asked again every frame; the window shows it once nobody asks).
#include "engine/core/Component.h"

namespace game {

class MouseLock : public engine::Component {
public:
    void OnFrame() override;
};

}  // namespace game
