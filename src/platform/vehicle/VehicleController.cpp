/*
 * Runs a powerboat: it gates the inputs, updates the gauges from the current motion and then steps
 * the hull. Activation puts the controller in a shared list through which other components reach
 * it, and deactivation takes it out. The engine figures start from the handling row but are
 * separate fields, so they can be tuned without changing the row.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"

namespace platform {

using namespace engine;

std::function<void()> VehicleController::crashVibration;
bool VehicleController::fastForward = false;

namespace {
std::vector<VehicleController*>& Registry() {
    // The list is built on first use, so it exists whenever a controller registers.
    static std::vector<VehicleController*> all;
    return all;
}
}  // namespace

// The base needs a row at construction; ApplyHandling then copies its engine figures, which would
// otherwise stay 0.
VehicleController::VehicleController() : HullVehicle(HandlingOf(1)) { ApplyHandling(1); }

void VehicleController::ApplyHandling(int boat) {
    const BoatHandling& h = HandlingOf(boat);
    // The figures below overwrite earlier tuning, so upgrades must be applied after this call.
    SetHandling(h);
    engineTorque = h.engineTorque;
    minEngineRpm = h.minEngineRpm;
    maxEngineRpm = h.maxEngineRpm;
    maxSpeed = h.maxSpeed;
}

const std::vector<VehicleController*>& VehicleController::All() { return Registry(); }

void VehicleController::OnActivate() {
    auto& all = Registry();
    // A repeated activation must not list the vehicle twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void VehicleController::OnDeactivate() { std::erase(Registry(), this); }

void VehicleController::OnPhysicsStep() {
    const VehicleSettings& settings = VehicleSettings::Instance();
    accepted_ = canControl && (externalController || raceStarted);
    if (accepted_ && !externalController && settings.controllerType == ControllerType::Keyboard) {
        const float v = VehicleInput::GetAxis("Vertical");
        // One axis serves both pedals: -0.6 gives throttle 0 and brake 0.6.
        throttleInput = std::max(v, 0.f);
        brakeInput = std::max(-v, 0.f);
        steerInput = VehicleInput::GetAxis("Horizontal");
        handbrakeInput = VehicleInput::GetKey("space") ? 1.f : 0.f;
    }
    // A refused vehicle keeps the default input but is still stepped, and its input fields are
    // left untouched.
    HullInput in;
    if (accepted_) {
        in.throttle = throttleInput;
        in.brake = brakeInput;
        in.steer = steerInput;
        in.handbrake = handbrakeInput;
        in.boost = boostInput;
    }
    // The drive is rebuilt from the fields each step, so a changed torque or rev limit counts from
    // the next step.
    const HullDrive drive = HullModel::DriveFor(handling(), engineTorque, minEngineRpm, maxEngineRpm, maxSpeed);
    if (const Rigidbody* rb = body()) {
        // Speed as the boat moves now, before this step's drive.
        const float along = glm::dot(rb->velocity(), transform()->forward());
        direction_ = along < -0.1f ? -1 : 1;
        speed_ = settings.FromMetresPerSecond(glm::length(rb->velocity()));
        const float share = std::clamp(std::fabs(along) / std::max(drive.topSpeed, 1.f), 0.f, 1.f);
        // A share of 0.4 gives 2.4, so gear 3 with the revs 0.4 of the way up its band. The min
        // holds top speed in gear 6.
        gear_ = direction_ < 0 ? 0 : 1 + std::min(kGears - 1, static_cast<int>(share * kGears));
        // The revs climb through each gear's band.
        const float band = direction_ < 0 ? share : share * kGears - static_cast<float>(gear_ - 1);
        engineRpm_ = minEngineRpm + (maxEngineRpm - minEngineRpm) * std::clamp(band, 0.f, 1.f);
    }
    StepHull(in, drive);
    fastForward = speed_ > 20.f && direction_ == 1;  // IsFastForward on this step's figures
}

void VehicleController::OnCollisionEnter(const Collision& c) {
    float impact = glm::length(c.relativeVelocity);
    // Only the speed along the first contact's normal counts, so a scrape at 20 m/s that closes at
    // 5 m/s stays below the default threshold of 12. Without contacts the whole relative speed is
    // used.
    if (!c.contacts.empty()) impact = std::fabs(glm::dot(c.relativeVelocity, c.contacts.front().normal));
    if (impact <= crashThreshold) return;
    if (PrefStore::GetInt("Vibration") == 1 && crashVibration) crashVibration();
}

}  // namespace platform
