/*
 * Prints the player vehicle's speed, rounded to a whole number, followed by the unit name.
 */
#include "platform/vehicle/SpeedReadout.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace platform {

using namespace engine;

void SpeedReadout::OnFrame() {
    // The search repeats each frame until a controller is found; meanwhile the readout shows 0.
    if (!vehicle)
        if (GameObject* player = GameObject::FindWithTag("Player")) vehicle = player->GetComponent<VehicleController>();
    if (!readout) return;
    // The controller's speed is already in the configured unit, so converting it here would apply
    // the factor twice.
    const float speed = vehicle ? vehicle->speed() : 0.f;
    readout->SetText(std::to_string(static_cast<int>(std::lround(speed))) + " " +
                     std::string(VehicleSettings::Instance().speedUnitName()));
}

}  // namespace platform
