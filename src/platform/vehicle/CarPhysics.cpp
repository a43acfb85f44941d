/*
 * Feeds the AI driver's inputs to the shared hull. Each physics step measures the body's speed,
 * advances the nitro burst, packs the inputs into a HullInput and passes it to StepHull.
 */
#include "platform/vehicle/CarPhysics.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace platform {

using namespace engine;

CarPhysics::CarPhysics() : HullVehicle(AiHandling()) { topSpeed = AiHandling().maxSpeed; }

void CarPhysics::OnPhysicsStep() {
    const float dt = Time::fixedDeltaTime();
    bool fast = false;
    if (const Rigidbody* rb = body()) {
        const Vector3 v = rb->velocity();
        const float metresPerSecond = glm::length(v);
        currentSpeed = metresPerSecond * 3.6f;
        fast = VehicleController::IsFastForward(VehicleSettings::Instance().FromMetresPerSecond(metresPerSecond),
                                                glm::dot(v, transform()->forward()));
    }
    // burning_ latches the start, so a flag that stays set cannot refill nitroLeft_ in mid-burst.
    if (nitroInUse && !burning_) {
        burning_ = true;
        nitroLeft_ = nitroDuration;
    }
    float boost = 0.f;
    if (burning_) {
        boost = 1.f;
        nitroLeft_ -= dt;
        if (nitroLeft_ <= 0.f) {
            nitroLeft_ = 0.f;
            burning_ = false;
            nitroInUse = false;
        }
    }
    HullInput in;
    // Without control the inputs stay zero, yet the hull is still stepped and a running burst
    // keeps counting down.
    if (controllable) {
        in.throttle = std::max(motorInput, 0.f);
        in.reverse = std::max(-motorInput, 0.f);
        in.brake = brakeInput;
        in.steer = steerInput;
        in.handbrake = handbrakeInput;
        in.boost = boost;
    }
    const BoatHandling& h = handling();
    // Passing the row's own engine figures makes DriveFor's scale factors 1, so topSpeed sets the
    // drive's top speed unscaled.
    StepHull(in, HullModel::DriveFor(h, h.engineTorque, h.minEngineRpm, h.maxEngineRpm, topSpeed));
    VehicleController::fastForward = fast;
}

}  // namespace platform
