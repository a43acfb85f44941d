#pragma once
// Settings shared by every vehicle controller and its on-screen controls:
// the controller type, how touch steering works, and the speed unit.
#include <string_view>

namespace platform {

enum class ControllerType { Keyboard = 0, Mobile = 1, Custom = 2 };
enum class SpeedUnit { Kmh, Mph };

struct VehicleSettings {
    ControllerType controllerType = ControllerType::Mobile;
    bool steerByWheel = false;
    bool steerByTilt = false;
    float tiltSensitivity = 1.5f;   // steer per unit of accelerometer x
    float buttonSensitivity = 3.f;  // button input rise per second while held
    float buttonGravity = 5.f;      // button input fall per second once released
    SpeedUnit speedUnit = SpeedUnit::Kmh;

    // The one shared instance.
    static VehicleSettings& Instance();
    static void Reset();
    // "KMH" or "MPH", as the speed gauges print it.
    std::string_view speedUnitName() const { return speedUnit == SpeedUnit::Mph ? "MPH" : "KMH"; }
    // Metres per second to the configured unit.
    float FromMetresPerSecond(float mps) const { return mps * (speedUnit == SpeedUnit::Mph ? 2.2369363f : 3.6f); }
};

}  // namespace platform
