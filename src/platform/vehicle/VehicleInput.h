#pragma once
// Where the drive components read the keyboard and game pad: named axes
// ("Horizontal", "Vertical"), named buttons ("Jump") and keys ("space",
// "left shift", "right shift"). The application wires these to its input
// system; unwired they read 0 and false.
#include <functional>
#include <string>

namespace platform {

class VehicleInput {
public:
    using Axis = std::function<float(const std::string&)>;
    using Flag = std::function<bool(const std::string&)>;

    static void SetAxisSource(Axis axis);
    static void SetButtonSource(Flag button);
    static void SetKeySource(Flag key);
    static void Reset();

    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetKey(const std::string& name);
};

}  // namespace platform
