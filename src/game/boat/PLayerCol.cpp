/*
 * Turns trigger events into flags that the physics step and chains of named delayed calls work
 * off. A stunt volume sets a flag, locks rotation and raises drag; OnPhysicsStep turns the boat
 * and schedules the ending; the ending restores drag, and DelayWaterParticleActive finally frees
 * the body and the spray. The rail has its own chain, from ReleaseFromRail through
 * DelaAddForeceeCall to SetSpeed. The chains write the same constraints and drag, so
 * ClearForRespawn has to cancel pending calls as well as clear flags.
 */
#include "game/boat/PLayerCol.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Vibration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "game/boat/SplineRail.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {
// The names must match those bound in the constructor. A new delayed call belongs in both places,
// or it would outlive a deactivation or a respawn.
const char* const kPendingCalls[] = {"SetSpeed",
                                     "DelaAddForeceeCall",
                                     "DelayWaterParticleActive",
                                     "DelayInAirShortBoolFalses",
                                     "DelayRightBoolFalses",
                                     "DelayLeftBoolFalses"};
}  // namespace

PLayerCol::PLayerCol() {
    Bind("DelayInAirShortBoolFalses", &PLayerCol::DelayInAirShortBoolFalses);
    Bind("DelayRightBoolFalses", &PLayerCol::DelayRightBoolFalses);
    Bind("DelayLeftBoolFalses", &PLayerCol::DelayLeftBoolFalses);
    Bind("DelayWaterParticleActive", &PLayerCol::DelayWaterParticleActive);
    Bind("DelaAddForeceeCall", &PLayerCol::DelaAddForeceeCall);
    Bind("SetSpeed", &PLayerCol::SetSpeed);
}

void PLayerCol::OnActivate() {
    SplineControllerScript = GetComponent<platform::SplineFollower>();
    Player = GetComponent<Rigidbody>();
    PlayerObj = gameObject();
    audio_ = GetComponent<AudioSource>();
    if (!SplineControllerScript) Log::Warning("PLayerCol on {}: no spline follower, rails will not carry it", objectName());
    if (!Player) Log::Warning("PLayerCol on {}: no physics body", objectName());
    if (SplineControllerScript) SplineControllerScript->SetPosition(0.f);
}

void PLayerCol::OnDeactivate() {
    for (const char* name : kPendingCalls)
        if (IsInvoking(name)) CancelInvoke(name);
}

// ------------------------------------------------------------------ helpers

void PLayerCol::Push(float v) {
    if (Rigidbody* rb = Player.get()) rb->AddForce(transform()->forward() * v, ForceMode::VelocityChange);
}

// Replaces the whole constraint set instead of adding to it: locking FreezePositionX, for
// instance, also lifts an earlier FreezeRotation.
void PLayerCol::Lock(uint32_t constraints) {
    if (Rigidbody* rb = Player.get()) rb->constraints = constraints;
}

void PLayerCol::SetDrag(float drag) {
    if (Rigidbody* rb = Player.get()) rb->drag = drag;
}

// Keeps the yaw and drops pitch and roll, giving an upright boat that still points the same way.
Quaternion PLayerCol::LevelHeading() const { return Quat::Euler(0.f, Quat::ToEulerY(transform()->rotation()), 0.f); }

void PLayerCol::AirSound() {
    // A draw of 0 picks AirSound1 and any other value AirSound2; a missing clip or audio source
    // just means silence.
    RndSoundPlay = Random::Range(0, 2);
    const AudioClipPtr& clip = RndSoundPlay == 0 ? AirSound1 : AirSound2;
    if (AudioSource* a = audio_.get(); a && clip) a->PlayOneShot(clip, 1.f);
}

// ------------------------------------------------------------------ volumes

void PLayerCol::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* volume = other->gameObject();
    if (volume->CompareTag("SplineRampIn")) {
        Lock(FreezeRotation);
        if (Rigidbody* rb = Player.get()) rb->angularDrag = 0.5f;
        // Null when the volume carries no Spline; Board then returns false and riding_ stays off.
        TreloSplineScript = volume->GetComponent<platform::Spline>();
        // From the rail's start, whatever an earlier ride left behind.
        if (platform::SplineFollower* f = SplineControllerScript.get())
            riding_ = rail::Board(*f, TreloSplineScript.get());
        AirSound();
    }
    if (volume->CompareTag("SplineRampOut")) ReleaseFromRail();
    if (volume->CompareTag("inAirShort")) {
        // Saves one push for the levelling phase, on top of the push given right here.
        Pushbool = true;
        SetDrag(0.5f);
        WaterParticleDisableBool = true;
        // The rotation that OnPhysicsStep eases towards once the ending sets resetCarBool.
        SnewRotation = LevelHeading();
        Push(20.f);
        InAirShortBool = true;
        Lock(FreezeRotation);
        AirSound();
    }
}

// Reached from the end volume or, when that was missed, from OnPhysicsStep. The closing push comes
// 0.4 s later: 0.1 s to DelaAddForeceeCall and 0.3 s more to SetSpeed.
void PLayerCol::ReleaseFromRail() {
    Transform* t = transform();
    // One partial turn towards level; with a 0.02 s step the factor is 0.02 * 40 = 0.8 of the way.
    t->SetLocalRotation(Quat::Slerp(t->localRotation(), LevelHeading(), Time::fixedDeltaTime() * 40.f));
    Lock(FreezePositionX);
    Invoke("DelaAddForeceeCall", 0.1f);
    if (platform::SplineFollower* f = SplineControllerScript.get()) rail::Leave(*f);
    riding_ = false;
}

void PLayerCol::OnTriggerExit(Collider* other) {
    if (!other) return;
    GameObject* volume = other->gameObject();
    // Angles are read before the branches. The targets built from them drop the pitch but keep the
    // roll the boat had on leaving the volume.
    const float roll = Quat::ToEulerZ(transform()->rotation());
    const float yaw = Quat::ToEulerY(transform()->rotation());
    if (volume->CompareTag("inAir")) {
        Pushbool = true;
        SetDrag(0.5f);
        WaterParticleDisableBool = true;
        SnewRotation = Quat::Euler(0.f, yaw, roll);
        Push(10.f);
        Lock(FreezeRotation);
        InAirBool = true;
        AirSound();
    }
    if (volume->CompareTag("RightinAir")) {
        R_Pushbool = true;
        SetDrag(0.5f);
        WaterParticleDisableBool = true;
        SnewRotation = Quat::Euler(0.f, yaw, roll);
        Push(2.f);
        Lock(FreezeRotation);
        RightBool = true;
        AirSound();
    }
    if (volume->CompareTag("LeftinAir")) {
        L_Pushbool = true;
        SetDrag(0.4f);
        WaterParticleDisableBool = true;
        Lock(FreezeRotation);
        LeftBool = true;
        AirSound();
    }
}

// ------------------------------------------------------------------ each step

void PLayerCol::OnPhysicsStep() {
    const float dt = Time::fixedDeltaTime();
    Transform* t = transform();
    // InAirBool and InAirShortBool share one ending, which clears both; they differ in the spin
    // and in the delay, 2.5 s against 1 s.
    if (InAirBool) {
        t->Rotate(Vec3::up, 400.f * dt, Space::Self);
        Invoke("DelayInAirShortBoolFalses", 2.5f);
    }
    if (InAirShortBool) Invoke("DelayInAirShortBoolFalses", 1.f);
    // Levels the boat after a spin or hop. The flag stays up for many steps, so Pushbool is what
    // limits the push to one.
    if (resetCarBool) {
        t->SetLocalRotation(Quat::Slerp(t->localRotation(), SnewRotation, dt * 40.f));
        if (Pushbool) {
            Push(20.f);
            Pushbool = false;
        }
    }
    // The two rolls don't use resetCarBool: their endings level the boat themselves.
    if (RightBool) {
        t->Rotate(Vector3(0.f, 0.f, -1.f), 400.f * dt, Space::Self);
        Invoke("DelayRightBoolFalses", 2.3f);
    }
    if (LeftBool) {
        t->Rotate(Vec3::forward, 150.f * dt, Space::Self);
        Invoke("DelayLeftBoolFalses", 2.5f);
    }
    // A rail whose end volume was missed lets the boat go at its end.
    if (riding_ && rail::Finished(SplineControllerScript.get())) ReleaseFromRail();
}

// ------------------------------------------------------------------ delayed calls

void PLayerCol::DelayInAirShortBoolFalses() {
    // For a hop entered at 0 s this first runs at about 1 s and the spray returns at about 2 s.
    // Calls already queued keep coming until about 2 s, and each raises resetCarBool again, so
    // levelling can last until about 3 s.
    SetDrag(kNormalDrag);
    resetCarBool = true;
    Lock(ConstraintsNone);
    Invoke("DelayWaterParticleActive", 1.f);
    InAirShortBool = false;
    InAirBool = false;
}

void PLayerCol::DelayRightBoolFalses() {
    Transform* t = transform();
    // One call covers only a small share of the angle left, 4% when deltaTime is 0.02 s, so the
    // levelling builds up over the queued repeats.
    t->SetRotation(Quat::Slerp(t->rotation(), LevelHeading(), 2.f * Time::deltaTime()));
    SetDrag(kNormalDrag);
    // The rotation lock from take-off stays on until this call lifts it; the left roll's ending
    // lifts it at once.
    Invoke("DelayWaterParticleActive", 2.f);
    // Repeated endings find the flag already cleared, so the boat is pushed once.
    if (R_Pushbool) {
        Push(20.f);
        R_Pushbool = false;
    }
    RightBool = false;
}

void PLayerCol::DelayLeftBoolFalses() {
    Transform* t = transform();
    t->SetRotation(Quat::Slerp(t->rotation(), LevelHeading(), 2.f * Time::deltaTime()));
    SetDrag(kNormalDrag);
    Lock(ConstraintsNone);
    if (L_Pushbool) {
        Push(20.f);
        L_Pushbool = false;
    }
    Invoke("DelayWaterParticleActive", 2.f);
    LeftBool = false;
}

// Last link of every stunt chain: frees the body, lets the spray return and stops the levelling in
// OnPhysicsStep.
void PLayerCol::DelayWaterParticleActive() {
    Lock(ConstraintsNone);
    WaterParticleDisableBool = false;
    resetCarBool = false;
}

void PLayerCol::DelaAddForeceeCall() {
    Lock(ConstraintsNone);
    if (Rigidbody* rb = Player.get()) {
        rb->angularDrag = 0.5f;
        // Brakes the boat for the 0.3 s until SetSpeed, at a hundred times the normal drag of
        // 0.05.
        rb->drag = 5.f;
    }
    Invoke("SetSpeed", 0.3f);
}

void PLayerCol::SetSpeed() {
    // Drag goes back to normal along with the push, so the 25 is not eaten by the braking drag.
    SetDrag(kNormalDrag);
    Push(25.f);
}

// ------------------------------------------------------------------ respawn

void PLayerCol::ClearForRespawn() {
    // Cancelling comes first because a leftover call would act on the respawned boat; SetSpeed,
    // for one, would shove it forward by 25.
    for (const char* name : kPendingCalls)
        if (IsInvoking(name)) CancelInvoke(name);
    if (platform::SplineFollower* f = SplineControllerScript.get()) rail::Leave(*f);
    riding_ = false;
    InAirBool = RightBool = LeftBool = InAirShortBool = false;
    resetCarBool = Pushbool = R_Pushbool = L_Pushbool = false;
    WaterParticleDisableBool = false;
    Lock(ConstraintsNone);
    SetDrag(kNormalDrag);
    if (Rigidbody* rb = Player.get()) rb->angularDrag = 0.5f;
}

// ------------------------------------------------------------------ crates

void PLayerCol::OnCollisionEnter(const Collision& collision) {
    // The tag sits on the crate object; its collider may be on a child.
    GameObject* crate = nullptr;
    for (Transform* t = collision.gameObject ? &collision.gameObject->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->CompareTag("crate")) {
            crate = t->gameObject();
            break;
        }
    // One crate can report several contacts before it is gone; the check keeps it from giving a
    // second effect and vibration.
    if (!crate || crate->destroyRequested()) return;
    const ContactPoint* c = collision.contacts.empty() ? nullptr : &collision.contacts.front();
    // Without contact points the effect appears at the crate's own position, facing up.
    BreakCrate(crate, c ? c->point : crate->transform().position(), c ? c->normal : Vec3::up);
}

void PLayerCol::BreakCrate(GameObject* crate, const Vector3& point, const Vector3& normal) {
    // Turns the effect's up axis onto the contact normal, so it bursts away from the surface that
    // was hit.
    const Quaternion rotation = Quat::FromToRotation(Vec3::up, normal);
    Destroy(crate);
    // An empty or unknown template path skips the effect; the crate is destroyed and the vibration
    // setting is still honoured.
    if (!Metal_effectPrefab.empty() && Templates::Has(Metal_effectPrefab))
        if (GameObject* effect = Templates::Instantiate(Metal_effectPrefab, point, rotation))
            Destroy(effect, kImpactSeconds);
    if (PrefStore::GetInt(keys::Vibration) == 1) Vibration::Vibrate();
}

}  // namespace game
