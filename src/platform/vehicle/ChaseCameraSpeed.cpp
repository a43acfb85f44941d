#include "platform/vehicle/ChaseCameraSpeed.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/HullVehicle.h"

namespace platform {

using namespace engine;

namespace {

// Braking and water drag take off well under this (m/s per second); a
// faster loss is an impact.
constexpr float kNormalLossRate = 40.f;
// A move this much longer than the speed explains is a respawn, not travel.
constexpr float kTeleportSlack = 4.f;

// A wobble in -1..1 from three incommensurate tones, so it never repeats
// visibly.
float Wobble(float t, float a, float b, float c) {
    return (std::sin(t * a) * 0.5f + std::sin(t * b + 1.3f) * 0.3f + std::sin(t * c + 2.1f) * 0.2f);
}

}  // namespace

float ChaseCameraSpeed::SpeedShare(float speed, float slow, float fast) {
    if (fast <= slow) return speed >= fast ? 1.f : 0.f;
    const float k = std::clamp((speed - slow) / (fast - slow), 0.f, 1.f);
    // Gentle at the low end (cruising stays calm), steady above it.
    return k * k * (2.f - k);
}

float ChaseCameraSpeed::FieldOfViewAt(float speed) const {
    return baseFov_ + addedFieldOfView * SpeedShare(speed, slowSpeed, fastSpeed);
}
float ChaseCameraSpeed::ExtraDistanceAt(float speed) const {
    return addedDistance * SpeedShare(speed, slowSpeed, fastSpeed);
}
float ChaseCameraSpeed::ExtraHeightAt(float speed) const {
    return addedHeight * SpeedShare(speed, slowSpeed, fastSpeed);
}

void ChaseCameraSpeed::Shake(float amount) { shake_ = std::clamp(shake_ + std::max(0.f, amount), 0.f, 1.f); }

void ChaseCameraSpeed::OnFirstActive() {
    chase_ = GetComponent<ChaseCamera>();
    camera_ = GetComponent<Camera>();
    if (!chase_) Log::Warning("ChaseCameraSpeed: {} has no ChaseCamera", objectName());
    if (camera_) baseFov_ = camera_->fieldOfView;
}

void ChaseCameraSpeed::Watch(float dt) {
    ChaseCamera* chase = chase_.get();
    GameObject* target = chase ? chase->target.get() : nullptr;
    if (target != watched_.get()) {
        watched_ = target;
        body_ = target ? target->GetComponent<Rigidbody>() : nullptr;
        hull_ = target ? target->GetComponent<HullVehicle>() : nullptr;
        seen_ = false;
    }
    if (!target) return;
    const Vector3 pos = target->transform().position();
    Vector3 v(0.f);
    if (const Rigidbody* rb = body_.get())
        v = rb->velocity();
    else if (seen_ && dt > 0.f)
        v = (pos - lastPos_) / dt;
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    const bool jumped = seen_ && glm::length(pos - lastPos_) > flat * dt + kTeleportSlack;
    if (!seen_ || jumped) {
        // A new target or a respawn: start watching afresh, no shake.
        seen_ = true;
        peakSpeed_ = flat;
        airTime_ = 0.f;
        fallSpeed_ = 0.f;
        lastPos_ = pos;
        return;
    }
    lastPos_ = pos;

    // Crash: far more speed gone than braking takes off.
    peakSpeed_ = std::max(flat, peakSpeed_ - kNormalLossRate * dt);
    const float lost = peakSpeed_ - flat;
    if (lost > crashSpeedLoss) {
        Shake(0.3f + 0.7f * std::clamp((lost - crashSpeedLoss) / std::max(crashFullLoss - crashSpeedLoss, 0.01f),
                                        0.f, 1.f));
        peakSpeed_ = flat;
    }

    // Landing: back on the water (or a ramp) after a flight.
    if (const HullVehicle* hull = hull_.get()) {
        if (hull->groundedCount() == 0) {
            airTime_ += dt;
            fallSpeed_ = std::max(fallSpeed_, -v.y);
        } else {
            if (airTime_ >= landingAirTime && fallSpeed_ > 1.f)
                Shake(0.25f + 0.6f * std::clamp(fallSpeed_ / landingFullSpeed, 0.f, 1.f));
            airTime_ = 0.f;
            fallSpeed_ = 0.f;
        }
    }
}

void ChaseCameraSpeed::OnFrame() {
    const float dt = Time::deltaTime();
    Watch(dt);
    ChaseCamera* chase = chase_.get();
    const Rigidbody* rb = watched_ ? body_.get() : nullptr;
    const float speed = rb ? glm::length(rb->velocity()) : 0.f;
    const float want = SpeedShare(speed, slowSpeed, fastSpeed);
    share_ += (want - share_) * (1.f - std::exp(-response * std::max(dt, 0.f)));
    if (Camera* cam = camera_.get()) cam->fieldOfView = baseFov_ + addedFieldOfView * share_;
    if (!chase) return;
    chase->extraDistance = addedDistance * share_;
    chase->extraHeight = addedHeight * share_;

    shake_ = std::max(0.f, shake_ - shakeDecay * dt);
    clock_ += dt;
    const float a = shake_ * shake_;
    chase->shake = a > 0.f ? Vector3(shakeMetres * a * Wobble(clock_, 71.f, 113.f, 157.f),
                                     shakeMetres * a * Wobble(clock_, 89.f, 131.f, 173.f),
                                     shakeRollDegrees * a * Wobble(clock_, 53.f, 97.f, 139.f))
                           : Vector3(0.f);
}

}  // namespace platform
