#pragma once
// One on-screen button of the vehicle controls (gas, brake, left, right,
// handbrake, nitro). `pressed` is its held state (the UI writes it on pointer
// down and up); its input rises toward 1 by the settings' button sensitivity
// per second while held and falls toward 0 by the button gravity once let go.
#include "engine/core/Component.h"

namespace platform {

class TouchButton : public engine::Component {
public:
    bool pressed = false;
    float input = 0.f;  // 0..1

    void Press() { pressed = true; }
    void Release() { pressed = false; }

    void OnFrame() override;
};

}  // namespace platform
