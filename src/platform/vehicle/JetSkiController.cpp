/*
 * Turns touch or keyboard input into one hull step per physics step, then derives the gauges and
 * the visible lean. The velocity is read once at the start, so speed, gear, revs and lean describe
 * the motion before this step's drive. Without accepted input the step still runs with zero
 * throttle, and the steering eases back to centre.
 */
#include "platform/vehicle/JetSkiController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"

namespace platform {

using namespace engine;

JetSkiController::JetSkiController() : HullVehicle(HandlingOf(kJetSkiBoat)) {}

Transform* JetSkiController::riderTransform() const {
    GameObject* g = rider.get();
    return g ? &g->transform() : nullptr;
}

void JetSkiController::OnPhysicsStep() {
    const float dt = Time::fixedDeltaTime();
    const BoatHandling& h = handling();
    const HullDrive drive = HullModel::DriveFor(h, h.engineTorque, h.minEngineRpm, h.maxEngineRpm, h.maxSpeed);
    const Rigidbody* rb = body();
    // Without a body the velocity counts as zero, so the read-outs still update while StepHull
    // does nothing.
    const Vector3 v = rb ? rb->velocity() : Vector3(0.f);
    const float along = glm::dot(v, transform()->forward());
    speed = glm::length(v) * 3.6f;

    float target = 0.f, ease = kTouchSteerEase;
    bool braking = false, shifting = false;
    throttle_ = 0.f;
    const bool input = activeControl && controllable;
    if (input && controlMode == JetSkiControlMode::Touch) {
        throttle_ = accelFwd != 0.f ? accelFwd : -accelBack;
        target = steerAmount;
        braking = brake;
        shifting = shift;
    } else if (input && controlMode == JetSkiControlMode::Simple) {
        target = VehicleInput::GetAxis("Horizontal");
        ease = kSimpleSteerEase;
        throttle_ = VehicleInput::GetAxis("Vertical");
        braking = VehicleInput::GetButton("Jump");
        shifting = VehicleInput::GetKey("left shift") || VehicleInput::GetKey("right shift");
    }
    throttle_ = std::clamp(throttle_, -1.f, 1.f);
    // The ease is a fixed amount per step and is not scaled by dt, so changing the physics rate
    // changes how fast the steering responds. From centre to full lock takes 15 steps at 0.07.
    steer_ = Mathf::MoveTowards(steer_, std::clamp(target, -1.f, 1.f), ease);

    // An empty gauge stops the boost even with shift held, and that step refills instead. A full
    // gauge lasts about 3.3 seconds at 30 per second and takes 10 seconds to refill.
    const bool boosting = shifting && powerShift > 0.f;
    powerShift =
        boosting ? std::max(powerShift - kShiftSpend * dt, 0.f) : std::min(powerShift + kShiftRefill * dt, 100.f);

    HullInput in;
    in.throttle = std::max(throttle_, 0.f);
    in.reverse = std::max(-throttle_, 0.f);
    // The jet ski's brake stops it hard; it never backs it off.
    in.handbrake = braking ? 1.f : 0.f;
    in.brake = braking && along > 0.5f ? 1.f : 0.f;
    in.steer = steer_;
    in.boost = boosting ? 1.f : 0.f;
    StepHull(in, drive);
    VehicleController::fastForward =
        VehicleController::IsFastForward(VehicleSettings::Instance().FromMetresPerSecond(glm::length(v)), along);

    // Gearbox read-outs: six forward bands over the top speed, reverse is gear 0.
    backward = along < -0.5f;
    neutral = std::fabs(along) < 0.3f && throttle_ == 0.f;
    const float share = std::clamp(std::fabs(along) / drive.topSpeed, 0.f, 1.f);
    if (backward) {
        currentGear = 0;
        engineRpm =
            h.minEngineRpm + (h.maxEngineRpm - h.minEngineRpm) * std::min(share / HullModel::kReverseShare, 1.f);
    } else {
        // The top speed is split into six equal bands. A share of 0.45 gives 2.7, so gear 3 with
        // the revs 0.7 of the way up; the min keeps a share of 1 in gear 6 rather than 7.
        currentGear = 1 + std::min(kGears - 1, static_cast<int>(share * kGears));
        const float band = share * kGears - static_cast<float>(currentGear - 1);
        engineRpm = h.minEngineRpm + (h.maxEngineRpm - h.minEngineRpm) * std::clamp(band, 0.f, 1.f);
    }
    if (neutral) engineRpm = h.minEngineRpm + (h.maxEngineRpm - h.minEngineRpm) * 0.3f * std::fabs(throttle_);

    // Lean into the turn: right steer puts the right side down.
    const float leanTarget = -steer_ * maxLean * std::min(1.f, std::fabs(along) / 15.f);
    // The target reaches its full size at 15 m/s: full right steer at 7.5 m/s with maxLean 30
    // gives -15 degrees. The limit of 90 degrees per second smooths sudden changes.
    lean_ = Mathf::MoveTowards(lean_, leanTarget, 90.f * dt);
    if (GameObject* g = leanObject.get()) {
        // Only the z angle is replaced, so the object keeps its own pitch and yaw.
        Vector3 e = g->transform().localEulerAngles();
        g->transform().SetLocalEulerAngles({e.x, e.y, lean_});
    }
}

}  // namespace platform
