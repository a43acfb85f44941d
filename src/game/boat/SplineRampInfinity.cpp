/*
 * Carries a boat along a rail or through a flip, using trigger events to set state that
 * OnPhysicsStep acts on. The flip freezes rotation and stops the camera's turning, the step spins
 * the boat and schedules DelayInAirShortBoolFalses, and that ending returns the camera, starts the
 * levelling and leaves DelayResetCar to stop it. Rail release and flip both write newRotation, so
 * the later of the two decides where levelling aims.
 */
#include "game/boat/SplineRampInfinity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boat/SplineRail.h"
#include "platform/vehicle/ChaseCamera.h"

namespace game {

using namespace engine;

SplineRampInfinity::SplineRampInfinity() {
    Bind("DelayInAirShortBoolFalses", &SplineRampInfinity::DelayInAirShortBoolFalses);
    Bind("DelayResetCar", &SplineRampInfinity::DelayResetCar);
}

void SplineRampInfinity::OnActivate() {
    SplineControllerScript = GetComponent<platform::SplineFollower>();
    // A camera that is already set is kept; the scene is searched only when there is none.
    if (!Wavo_CameraScriptt) Wavo_CameraScriptt = FindObjectOfType<platform::ChaseCamera>();
    Player = GetComponent<Rigidbody>();
    PlayerObj = gameObject();
    if (!SplineControllerScript)
        Log::Warning("SplineRampInfinity on {}: no spline follower, rails will not carry it", objectName());
    if (SplineControllerScript) SplineControllerScript->SetPosition(0.f);
}

void SplineRampInfinity::Push(float v) {
    if (Rigidbody* rb = Player.get()) rb->AddForce(transform()->forward() * v, ForceMode::VelocityChange);
}

void SplineRampInfinity::Lock(uint32_t constraints) {
    if (Rigidbody* rb = Player.get()) rb->constraints = constraints;
}

void SplineRampInfinity::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* volume = other->gameObject();
    Transform* t = transform();
    if (volume->CompareTag("SplineRampIn")) {
        Lock(FreezeRotation);
        TreloSplineScript = volume->GetComponent<platform::Spline>();
        if (platform::SplineFollower* f = SplineControllerScript.get())
            riding_ = rail::Board(*f, TreloSplineScript.get());
    }
    if (volume->CompareTag("SplineRampOut")) {
        // Pushes before the release levels the boat, so the force follows the direction it had on
        // the rail. A release from OnPhysicsStep comes without this push.
        Push(20.f);
        ReleaseFromRail();
        Log::Debug("Yesssssss");
    }
    if (volume->CompareTag("SideFlip")) {
        Pushbool = true;
        const Vector3 e = Quat::ToEuler(t->rotation());
        // Drops the pitch but keeps yaw and roll as they were on entry.
        newRotation = Quat::Euler(0.f, e.y, e.z);
        Push(20.f);
        if (platform::ChaseCamera* cam = Wavo_CameraScriptt.get()) {
            // A flip that starts while the camera is already held keeps the
            // damping from before the first one.
            if (!cameraHeld_) cameraDamping_ = cam->rotationDamping;
            cameraHeld_ = true;
            cam->rotationDamping = 0.f;
        }
        Lock(FreezeRotation);
        InAirShortBool = true;
    }
}

void SplineRampInfinity::ReleaseFromRail() {
    Transform* t = transform();
    newRotation = Quat::Euler(0.f, Quat::ToEulerY(t->rotation()), 0.f);
    // A single step towards upright, 0.8 of the way when the step is 0.02 s.
    t->SetLocalRotation(Quat::Slerp(t->localRotation(), newRotation, Time::fixedDeltaTime() * 40.f));
    Lock(ConstraintsNone);
    if (platform::SplineFollower* f = SplineControllerScript.get()) rail::Leave(*f);
    riding_ = false;
}

void SplineRampInfinity::OnPhysicsStep() {
    const float dt = Time::fixedDeltaTime();
    Transform* t = transform();
    if (InAirShortBool) {
        t->Rotate(Vec3::up, 400.f * dt, Space::Self);
        // Scheduled anew in each step of the flip, about 125 times in 2.5 s at 0.02 s a step, so
        // the ending has to bear repeating.
        Invoke("DelayInAirShortBoolFalses", 2.5f);
    }
    if (resetCarBool) {
        t->SetLocalRotation(Quat::Slerp(t->localRotation(), newRotation, dt * 40.f));
        // The flag lets the push through once, although levelling lasts many steps.
        if (Pushbool) {
            Push(25.f);
            Pushbool = false;
        }
    }
    if (riding_ && rail::Finished(SplineControllerScript.get())) ReleaseFromRail();
}

// Does nothing to the damping unless the camera is held, so the repeated endings cannot overwrite
// a value changed since.
void SplineRampInfinity::RestoreCamera() {
    if (platform::ChaseCamera* cam = Wavo_CameraScriptt.get(); cam && cameraHeld_) cam->rotationDamping = cameraDamping_;
    cameraHeld_ = false;
}

void SplineRampInfinity::DelayInAirShortBoolFalses() {
    RestoreCamera();
    if (Rigidbody* rb = Player.get()) rb->drag = 0.05f;
    resetCarBool = true;
    Lock(ConstraintsNone);
    // For a flip begun at 0 s the endings run from about 2.5 s to 5 s, and each turns levelling on
    // again, so the last of these calls stops it at about 6 s.
    Invoke("DelayResetCar", 1.f);
    InAirShortBool = false;
}

void SplineRampInfinity::DelayResetCar() { resetCarBool = false; }

void SplineRampInfinity::ClearForRespawn() {
    CancelInvoke();
    // Needed here because the ending that would have returned the camera has just been cancelled.
    RestoreCamera();
    if (platform::SplineFollower* f = SplineControllerScript.get()) rail::Leave(*f);
    riding_ = false;
    InAirShortBool = resetCarBool = Pushbool = false;
    Lock(ConstraintsNone);
    if (Rigidbody* rb = Player.get()) rb->drag = 0.05f;
}

}  // namespace game
