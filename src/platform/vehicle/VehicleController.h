#pragma once
// The powerboats' vehicle controller (boats 1 to 8, and usable by AI boats).
// Inputs are plain fields that the on-screen controls, the keyboard or an AI
// driver write; the boat reads them every physics step.
//
// Input gate: a vehicle that may not be controlled (canControl clear) gets no
// drive at all. A player vehicle (not externalController) also needs
// raceStarted; in keyboard mode it then reads the axes "Horizontal" and
// "Vertical" and the handbrake key "space" itself. An AI-driven vehicle
// (externalController) drives on whatever its driver writes.
#include <functional>
#include <vector>

#include "platform/vehicle/HullVehicle.h"

namespace engine {
struct Collision;
}

namespace platform {

class VehicleController : public HullVehicle {
public:
    VehicleController();  // boat 1's handling until ApplyHandling

    // Takes boat n's row of the handling table (1..9; anything else: the AI
    // hull) and resets the engine figures to it.
    void ApplyHandling(int boat);

    // Inputs, 0..1 (steer -1..1, positive right).
    float throttleInput = 0.f;
    float brakeInput = 0.f;
    float steerInput = 0.f;
    float handbrakeInput = 0.f;
    float boostInput = 0.f;

    // Engine. Raising the torque and the idle rpm quickens the boat; raising
    // the rev limit raises its top speed in proportion.
    float engineTorque = 0.f;
    float minEngineRpm = 0.f;
    float maxEngineRpm = 0.f;
    float maxSpeed = 0.f;  // km/h at the rated rev limit

    bool canControl = false;
    bool raceStarted = false;
    bool externalController = false;  // driven by an AI driver

    // Impact speed (m/s along the contact normal) above which a collision
    // vibrates the device when the stored int "Vibration" is 1.
    float crashThreshold = 12.f;
    // The device vibration the crash handling calls; wired by the application.
    static std::function<void()> crashVibration;

    // Speed is above 20 (in the configured unit) while driving forward; every
    // vehicle writes it every physics step, so the last one to update wins.
    static bool fastForward;
    // The rule every drive component applies: speed (configured unit) above
    // 20 while not moving backward (velocity along the bow above -0.1 m/s).
    static bool IsFastForward(float speedInUnit, float alongMetresPerSecond) {
        return speedInUnit > 20.f && alongMetresPerSecond >= -0.1f;
    }

    // Speed in the configured unit (VehicleSettings), always >= 0.
    float speed() const { return speed_; }
    // 1 forward, -1 backward.
    int direction() const { return direction_; }
    float engineRpm() const { return engineRpm_; }
    // Gear for the gauges: 1..6 by speed going forward, 0 backing off.
    int currentGear() const { return gear_; }
    static constexpr int kGears = 6;
    // Whether this step's drive used the inputs (see the gate above).
    bool inputAccepted() const { return accepted_; }

    // Every active vehicle controller, in activation order.
    static const std::vector<VehicleController*>& All();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    float speed_ = 0.f;
    int direction_ = 1;
    float engineRpm_ = 0.f;
    int gear_ = 1;
    bool accepted_ = false;
};

}  // namespace platform
