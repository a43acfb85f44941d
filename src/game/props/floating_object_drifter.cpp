/*
 * Drives a prop by overwriting its body's velocity on each physics step in which it is awake. The
 * sideways speed and the torques are drawn once on first activation, and Spin() applies those same
 * torques again whenever the timer runs out. The bob phase advances even while the prop is parked,
 * but the timer does not.
 */
#include "game/props/floating_object_drifter.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

using namespace engine;

namespace {
constexpr float kPi = 3.1415927f;
}

void floating_object_drifter::Spin(Rigidbody& rb) const {
    rb.AddRelativeTorque({xtorque, ytorque, ztorque}, ForceMode::Force);
}

void floating_object_drifter::OnFirstActive() {
    xMovement = Random::Range(-0.5f, 0.5f) * horizontalSpeed;
    xtorque = Random::Range(-5.f, 5.f) * spinSpeed;
    ytorque = Random::Range(-5.f, 5.f) * spinSpeed;
    ztorque = Random::Range(-5.f, 5.f) * spinSpeed;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) Spin(*rb);
}

void floating_object_drifter::OnPhysicsStep() {
    const float t = Time::fixedDeltaTime();
    // On reaching pi the phase drops to 0 in the same step with sw at 1; the next step only clears
    // sw, and the climb resumes on the one after.
    if (sine < kPi && sw == 0) sine += t;
    if (sine >= kPi) sw = 1;
    if (sine <= 0.f) sw = 0;
    if (sine >= 0.f && sw == 1) sine = 0.f;

    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || !sleep_.Update(*rb, transform()->position())) return;
    if (platform::VehicleController::fastForward) {
        // Held where it is: no velocity, and gravity (if it has any) cancelled.
        rb->SetVelocity(Vec3::zero);
        rb->SetAngularVelocity(Vec3::zero);
        if (rb->useGravity) rb->AddForce(-Physics::gravity(), ForceMode::Acceleration);
    } else {
        // With verticalSpeed 1 the angle runs from 0 to 2 pi per cycle, a whole sine wave, so rise
        // and fall cancel out.
        rb->SetVelocity({xMovement, std::sin(sine * 2.f * verticalSpeed) * verticalDistance, 0.f});
    }

    if (timer < kSpinPeriod) timer += t;
    if (timer >= kSpinPeriod) {
        timer = 0.f;
        Spin(*rb);
    }
}

}  // namespace game
