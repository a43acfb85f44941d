#pragma once
// The boats' on-screen steering wheel. Dragging turns it by the change of
// the finger's angle around the wheel centre (clockwise = right) outside a
// small dead zone; let go, it returns to centre a fixed step per frame. Its
// input is the angle over full lock, rounded to two decimals. While steering
// by wheel it reports the turning direction to the rider animation.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace platform {

class SteeringWheelControl : public engine::Component {
public:
    float maximumSteeringAngle = 270.f;  // degrees at full lock
    float deadZone = 5.f;                // pixels around the centre where drags do not turn it
    float returnPerFrame = 20.f;         // degrees per frame back to centre when released

    float wheelAngle = 0.f;  // degrees, positive = turned clockwise (right)
    float wheelPrevAngle = 0.f;
    bool wheelBeingHeld = false;
    engine::Vector2 centerPoint{0.f};  // screen pixels, y up

    // Shared rider animation state: 0 idle, 2 left, 3 right. Wired by the game.
    static std::function<void(int)> riderState;

    // Pointer handlers (screen pixels, y up). Press takes the wheel's centre on screen.
    void PressEvent(engine::Vector2 pointer, engine::Vector2 wheelCentre);
    void DragEvent(engine::Vector2 pointer);
    void ReleaseEvent(engine::Vector2 pointer);

    // -1..1, two decimals.
    float input() const;

    void OnFrame() override;
    void OnDeactivate() override;

private:
    float AngleFromUp(engine::Vector2 pointer) const;
};

}  // namespace platform
