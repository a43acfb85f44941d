/*
 * Passes named input reads on to functions the application supplies, held in one shared set of
 * sources.
 */
#include "platform/vehicle/VehicleInput.h"

namespace platform {

namespace {
struct Sources {
    VehicleInput::Axis axis;
    VehicleInput::Flag button, key;
};
Sources& S() {
    // Built on first use, so a source can be set at any point during startup.
    static Sources s;
    return s;
}
}  // namespace

void VehicleInput::SetAxisSource(Axis a) { S().axis = std::move(a); }
void VehicleInput::SetButtonSource(Flag b) { S().button = std::move(b); }
void VehicleInput::SetKeySource(Flag k) { S().key = std::move(k); }
void VehicleInput::Reset() { S() = Sources{}; }

// Calling an empty std::function throws, so an unset source is tested first in these three reads.
float VehicleInput::GetAxis(const std::string& n) { return S().axis ? S().axis(n) : 0.f; }
bool VehicleInput::GetButton(const std::string& n) { return S().button ? S().button(n) : false; }
bool VehicleInput::GetKey(const std::string& n) { return S().key ? S().key(n) : false; }

}  // namespace platform
