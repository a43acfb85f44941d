/*
 * Ramps a button's input up or down by elapsed time. With the default settings a full press takes
 * a third of a second and a full release a fifth.
 */
#include "platform/vehicle/TouchButton.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "platform/vehicle/VehicleSettings.h"

namespace platform {

void TouchButton::OnFrame() {
    const VehicleSettings& s = VehicleSettings::Instance();
    const float rate = pressed ? s.buttonSensitivity : -s.buttonGravity;
    input = std::clamp(input + rate * engine::Time::deltaTime(), 0.f, 1.f);
}

}  // namespace platform
