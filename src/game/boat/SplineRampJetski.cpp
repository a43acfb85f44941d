/*
 * Lets a jet ski ride rails and make hops, taking its own controller out of action on the rail.
 * Boarding disables the controller and picks a sound; ReleaseFromRail enables it again, plays that
 * sound and schedules a push. A hop leaves the controller on and runs through OnPhysicsStep,
 * DelayInAirShortBoolFalses and DelayWaterParticleActive, which in turn hold, level and free the
 * body. Either path switches the spray off at its start and on again at its end.
 */
#include "game/boat/SplineRampJetski.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boat/BikeController.h"
#include "game/boat/SplineRail.h"
#include "platform/vehicle/JetSkiController.h"

namespace game {

using namespace engine;

SplineRampJetski::SplineRampJetski() {
    Bind("DelayInAirShortBoolFalses", &SplineRampJetski::DelayInAirShortBoolFalses);
    Bind("DelayWaterParticleActive", &SplineRampJetski::DelayWaterParticleActive);
    Bind("DelaySetCar", &SplineRampJetski::DelaySetCar);
}

void SplineRampJetski::OnActivate() {
    Player = GetComponent<Rigidbody>();
    PlayerObj = gameObject();
    BikeControlScript = GetComponent<platform::JetSkiController>();
    BikeUIControllerScriptt = FindObjectOfType<BikeController>(true);
    SplineControllerScript = GetComponent<platform::SplineFollower>();
    audio_ = GetComponent<AudioSource>();
    if (!SplineControllerScript)
        Log::Warning("SplineRampJetski on {}: no spline follower, rails will not carry it", objectName());
    if (!BikeControlScript) Log::Warning("SplineRampJetski on {}: no jet ski controller", objectName());
    if (SplineControllerScript) SplineControllerScript->SetPosition(0.f);
}

// Keeps a queued push or unlock from arriving after the component is switched off.
void SplineRampJetski::OnDeactivate() { CancelInvoke(); }

void SplineRampJetski::Push(float v) {
    if (Rigidbody* rb = Player.get()) rb->AddForce(transform()->forward() * v, ForceMode::VelocityChange);
}

void SplineRampJetski::Lock(uint32_t constraints) {
    if (Rigidbody* rb = Player.get()) rb->constraints = constraints;
}

// Plays the clip chosen earlier by RndSoundPlay: 1 gives AirSound2, anything else AirSound1. It
// draws nothing itself, so callers decide when the choice is made.
void SplineRampJetski::PlayPicked() {
    const AudioClipPtr& clip = RndSoundPlay == 1 ? AirSound2 : AirSound1;
    if (AudioSource* a = audio_.get(); a && clip) a->PlayOneShot(clip, 1.f);
}

void SplineRampJetski::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* volume = other->gameObject();
    if (volume->CompareTag("SplineRampIn")) {
        WaterParticleDisableBool = true;
        // The controller stays off until ReleaseFromRail or ClearForRespawn; any new way of
        // leaving the rail must enable it too.
        if (platform::JetSkiController* c = BikeControlScript.get()) c->SetEnabled(false);
        TreloSplineScript = volume->GetComponent<platform::Spline>();
        if (platform::SplineFollower* f = SplineControllerScript.get())
            riding_ = rail::Board(*f, TreloSplineScript.get());
        // Drawn on boarding but heard only when the rail lets go.
        RndSoundPlay = Random::Range(0, 2);
    }
    if (volume->CompareTag("SplineRampOut")) ReleaseFromRail();
    if (volume->CompareTag("inAirShort")) {
        Pushbool = true;
        WaterParticleDisableBool = true;
        // Upright target with the present heading, used by OnPhysicsStep after the hop.
        SnewRotation = Quat::Euler(0.f, Quat::ToEulerY(transform()->rotation()), 0.f);
        Push(20.f);
        InAirShortBool = true;
        Lock(FreezeRotation);
        RndSoundPlay = Random::Range(0, 2);
        PlayPicked();
    }
}

void SplineRampJetski::ReleaseFromRail() {
    if (platform::JetSkiController* c = BikeControlScript.get()) c->SetEnabled(true);
    WaterParticleDisableBool = false;
    // The push waits 0.4 s, by which time the controller is already back on.
    Invoke("DelaySetCar", 0.4f);
    if (platform::SplineFollower* f = SplineControllerScript.get()) rail::Leave(*f);
    riding_ = false;
    PlayPicked();
}

void SplineRampJetski::OnPhysicsStep() {
    const float dt = Time::fixedDeltaTime();
    // Queued in every step of the hop, about 50 times in 1 s at 0.02 s a step; the first ending
    // clears the flag and stops further queuing.
    if (InAirShortBool) Invoke("DelayInAirShortBoolFalses", 1.f);
    // Eases towards SnewRotation in each step until DelayWaterParticleActive clears the flag;
    // Pushbool holds the extra 20 to one push.
    if (resetCarBool) {
        Transform* t = transform();
        t->SetLocalRotation(Quat::Slerp(t->localRotation(), SnewRotation, dt * 40.f));
        if (Pushbool) {
            Push(20.f);
            Pushbool = false;
        }
    }
    // A rail whose end volume was missed gives the jet ski back at its end.
    if (riding_ && rail::Finished(SplineControllerScript.get())) ReleaseFromRail();
}

void SplineRampJetski::DelayInAirShortBoolFalses() {
    resetCarBool = true;
    // Unlocks rotation just as the levelling begins.
    Lock(ConstraintsNone);
    // Brings the spray back about 2 s after the hop began: 1 s to the first ending and 1 s more.
    Invoke("DelayWaterParticleActive", 1.f);
    InAirShortBool = false;
}

void SplineRampJetski::DelayWaterParticleActive() {
    Lock(ConstraintsNone);
    WaterParticleDisableBool = false;
    resetCarBool = false;
}

void SplineRampJetski::DelaySetCar() { Push(20.f); }

void SplineRampJetski::ClearForRespawn() {
    // Comes before the resets, since a queued ending would set resetCarBool again and DelaySetCar
    // would push the respawned jet ski.
    CancelInvoke();
    if (platform::SplineFollower* f = SplineControllerScript.get()) rail::Leave(*f);
    // A respawn in mid-ride bypasses ReleaseFromRail, so without this the controller would stay
    // disabled.
    if (platform::JetSkiController* c = BikeControlScript.get()) c->SetEnabled(true);
    riding_ = false;
    InAirShortBool = resetCarBool = Pushbool = false;
    WaterParticleDisableBool = false;
    Lock(ConstraintsNone);
}

}  // namespace game
