#pragma once
// The jet ski's on-screen steering wheel. Dragging turns it by the change of
// the finger's angle from straight up around the wheel centre, clockwise to
// the right, once the finger is more than 20 pixels from the centre; let go,
// it returns to centre at `wheelReleasedSpeed` degrees per second.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
class RectTransform;
struct PointerEventData;
}  // namespace engine

namespace game {

class SteeringWheel2 : public engine::Component {
public:
    static constexpr float kDeadZone = 20.f;  // pixels around the centre

    engine::Ref<engine::Graphic> UI_Element;  // the wheel image
    engine::Ref<engine::RectTransform> rectT;
    engine::Vector2 centerPoint{0.f};  // screen pixels, taken at each press
    float maximumSteeringAngle = 200.f;
    float wheelReleasedSpeed = 200.f;  // degrees per second back to centre
    float wheelAngle = 0.f;            // degrees, positive = clockwise (right)
    float wheelPrevAngle = 0.f;
    bool wheelBeingHeld = false;

    // -1..1, positive right.
    float GetClampedValue() const;
    float GetAngle() const { return wheelAngle; }

    void PressEvent(const engine::PointerEventData& e);
    void DragEvent(const engine::PointerEventData& e);
    void ReleaseEvent(const engine::PointerEventData& e);

    void OnFirstActive() override;
    void OnFrame() override;

private:
    float AngleFromUp(engine::Vector2 pointer) const;
};

}  // namespace game
