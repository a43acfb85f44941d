#include "scenes/PlatformWiring.h"

#include <algorithm>
#include <string>

#include "engine/device/Vibration.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "game/boat/BoatRacerAnimationController.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"

namespace scenes {

using namespace engine;

void WirePlatformServices() {
    platform::VehicleInput::SetAxisSource([](const std::string& name) { return Input::GetAxis(name); });
    platform::VehicleInput::SetButtonSource([](const std::string& name) { return Input::GetButton(name); });
    // Drive components name keys the way players say them ("left shift").
    platform::VehicleInput::SetKeySource([](const std::string& name) {
        std::string compact = name;
        std::erase(compact, ' ');
        Key key;
        return ParseKey(compact, key) && Input::GetKey(key);
    });
    platform::VehicleController::crashVibration = [] { Vibration::Vibrate(); };
    // The on-screen wheel tells the rider which way to lean.
    platform::SteeringWheelControl::riderState = [](int state) { game::BoatRacerAnimationController::counter = state; };
}

}  // namespace scenes
