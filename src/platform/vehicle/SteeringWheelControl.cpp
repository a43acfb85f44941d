/*
 * Turns pointer drags into a wheel angle and that angle into a steering input. A press must come
 * first, because it sets the centre and the starting angle that later drags are measured against.
 */
#include "platform/vehicle/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "platform/vehicle/VehicleSettings.h"

namespace platform {

using namespace engine;

std::function<void(int)> SteeringWheelControl::riderState;

float SteeringWheelControl::AngleFromUp(Vector2 pointer) const {
    const Vector2 d = pointer - centerPoint;
    const float len = glm::length(d);
    // A pointer on the centre has no direction, and dividing by its length would fail.
    if (len < 1e-6f) return 0.f;
    return std::acos(std::clamp(d.y / len, -1.f, 1.f)) * Mathf::Rad2Deg;  // unsigned, 0..180
}

void SteeringWheelControl::PressEvent(Vector2 pointer, Vector2 wheelCentre) {
    wheelBeingHeld = true;
    centerPoint = wheelCentre;
    wheelPrevAngle = AngleFromUp(pointer);
}

void SteeringWheelControl::DragEvent(Vector2 pointer) {
    const float a = AngleFromUp(pointer);
    if (glm::length(pointer - centerPoint) > deadZone) {
        const float change = a - wheelPrevAngle;
        // The angle from up is unsigned, so its change has the opposite meaning on the left half.
        // Moving there from 90 to 80 degrees is clockwise and adds 10.
        wheelAngle += pointer.x > centerPoint.x ? change : -change;
        wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    }
    // The angle is tracked inside the dead zone too, so leaving it does not make the wheel jump.
    wheelPrevAngle = a;
}

void SteeringWheelControl::ReleaseEvent(Vector2 pointer) {
    DragEvent(pointer);
    wheelBeingHeld = false;
}

float SteeringWheelControl::input() const {
    if (maximumSteeringAngle <= 0.f) return 0.f;
    return std::round(wheelAngle / maximumSteeringAngle * 100.f) / 100.f;
}

void SteeringWheelControl::OnFrame() {
    if (!wheelBeingHeld && wheelAngle != 0.f) {
        // The last partial step snaps to zero instead of overshooting: 45 goes to 25, 5, then 0.
        if (std::fabs(wheelAngle) <= returnPerFrame)
            wheelAngle = 0.f;
        else
            wheelAngle -= std::copysign(returnPerFrame, wheelAngle);
    }
    transform()->SetLocalEulerAngles({0.f, 0.f, -wheelAngle});
    if (VehicleSettings::Instance().steerByWheel && riderState) {
        const float in = input();
        if (in > 0.f)
            riderState(3);
        else if (in < 0.f)
            riderState(2);
    }
}

void SteeringWheelControl::OnDeactivate() {
    if (riderState) riderState(0);
}

}  // namespace platform
