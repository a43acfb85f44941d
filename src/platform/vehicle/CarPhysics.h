#pragma once
// The AI boats' drive: motor, brake, steer and handbrake inputs on the shared
// hull, a top speed the AI driver sets per race, and a nitro flag that gives
// a timed burst. Drives only while `controllable` (the race start sets it).
#include "platform/vehicle/HullVehicle.h"

namespace platform {

class CarPhysics : public HullVehicle {
public:
    CarPhysics();

    float motorInput = 0.f;  // -1..1: forward drive, negative backs off
    float brakeInput = 0.f;  // 0..1
    float steerInput = 0.f;  // -1..1, positive right
    float handbrakeInput = 0.f;

    float currentSpeed = 0.f;  // km/h, updated every physics step
    float topSpeed = 0.f;      // km/h; the AI hull's until the AI driver draws one

    // Set it (a nitro zone does) and the boat bursts at full boost for
    // nitroDuration seconds; the flag clears itself when the burst ends.
    bool nitroInUse = false;
    float nitroDuration = 3.f;
    float nitroTimeLeft() const { return nitroLeft_; }

    bool controllable = false;

    void OnPhysicsStep() override;

private:
    float nitroLeft_ = 0.f;
    bool burning_ = false;
};

}  // namespace platform
