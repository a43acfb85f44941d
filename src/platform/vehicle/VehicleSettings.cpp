/*
 * Keeps the one settings object, built on first use.
 */
#include "platform/vehicle/VehicleSettings.h"

namespace platform {

VehicleSettings& VehicleSettings::Instance() {
    static VehicleSettings s;
    return s;
}

// Assigns defaults in place, so references from Instance stay valid.
void VehicleSettings::Reset() { Instance() = VehicleSettings{}; }

}  // namespace platform
