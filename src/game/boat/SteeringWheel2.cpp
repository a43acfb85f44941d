/*
 * Turns touches on a wheel image into a clamped steering angle and unwinds it once let go. First
 * activation wires three pointer events to the handlers: a press stores the centre and a reference
 * angle, drags add up the differences, and the release ends the hold so that the frame update can
 * take over. A press has to come before a drag, because the drag measures against what the press
 * stored.
 */
#include "game/boat/SteeringWheel2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

using namespace engine;

// A maximum of 0 gives 0 instead of a division by zero. With the default 200, a wheel at 50
// degrees gives 0.25.
float SteeringWheel2::GetClampedValue() const {
    return maximumSteeringAngle != 0.f ? wheelAngle / maximumSteeringAngle : 0.f;
}

void SteeringWheel2::OnFirstActive() {
    if (!UI_Element) {
        ReportMissingReference(*this, "SteeringWheel2", "UI_Element", "the wheel takes no touches");
        return;
    }
    GameObject* wheel = UI_Element->gameObject();
    rectT = RectTransform::Of(wheel);
    auto* trigger = wheel->GetComponent<EventTrigger>();
    if (!trigger) trigger = wheel->AddComponent<EventTrigger>();
    trigger->AddListener(PointerEventType::PointerDown, [this](const PointerEventData& e) { PressEvent(e); });
    trigger->AddListener(PointerEventType::Drag, [this](const PointerEventData& e) { DragEvent(e); });
    trigger->AddListener(PointerEventType::PointerUp, [this](const PointerEventData& e) { ReleaseEvent(e); });
}

// Unsigned angle, 0 to 180 degrees, between straight up and the pointer as
// seen from the wheel centre.
float SteeringWheel2::AngleFromUp(Vector2 pointer) const {
    const Vector2 d = pointer - centerPoint;
    const float len = glm::length(d);
    // A pointer on the centre has no direction, and dividing by its length would fail.
    if (len < 1e-6f) return 0.f;
    return std::acos(std::clamp(d.y / len, -1.f, 1.f)) * Mathf::Rad2Deg;
}

void SteeringWheel2::PressEvent(const PointerEventData& e) {
    wheelBeingHeld = true;
    if (rectT) centerPoint = rectT->screenPivot();
    wheelPrevAngle = AngleFromUp(e.position);
}

void SteeringWheel2::DragEvent(const PointerEventData& e) {
    const float a = AngleFromUp(e.position);
    if (glm::length(e.position - centerPoint) > kDeadZone) {
        const float change = a - wheelPrevAngle;
        // The angle is unsigned, so the side decides the sign: going from 30 to 40 degrees adds 10
        // right of the centre and takes off 10 left of it.
        wheelAngle += e.position.x > centerPoint.x ? change : -change;
        wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    }
    // Stored inside the dead zone too, so that leaving it adds no jump from an old angle.
    wheelPrevAngle = a;
}

void SteeringWheel2::ReleaseEvent(const PointerEventData& e) {
    DragEvent(e);
    wheelBeingHeld = false;
}

void SteeringWheel2::OnFrame() {
    if (!wheelBeingHeld && !Mathf::Approximately(wheelAngle, 0.f)) {
        const float step = wheelReleasedSpeed * Time::deltaTime();
        if (std::fabs(step) > std::fabs(wheelAngle))
            wheelAngle = 0.f;
        else
            wheelAngle = Mathf::MoveTowards(wheelAngle, 0.f, step);
    }
    if (UI_Element) UI_Element->transform()->SetLocalEulerAngles({0.f, 0.f, -wheelAngle});
}

}  // namespace game
