#pragma once
// The player boat's stunts and crate smashing. Course volumes tagged
// "SplineRampIn" / "SplineRampOut" hand the boat to a rail and back,
// "inAirShort" is a hop, and on leaving "inAir", "RightinAir" or "LeftinAir"
// the boat spins flat, rolls right or rolls left. While a stunt runs the
// component holds the body's drag and rotation locks, turns the boat by
// script, then levels it and gives it back to its drive; the speed spray
// stays off while `WaterParticleDisableBool` is set. Crates ("crate", on the
// contacted collider or a parent of it) break with an impact effect and, when
// "Vibration" is 1, a vibration.
//
// Every physics step in which a stunt flag is set schedules its ending call
// once more; each scheduled call runs, so the end repeats for as long again.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class AudioSource;
}  // namespace engine
namespace platform {
class Spline;
class SplineFollower;
}  // namespace platform

namespace game {

class PLayerCol : public engine::Component {
public:
    PLayerCol();

    engine::Ref<platform::SplineFollower> SplineControllerScript;
    engine::Ref<platform::Spline> TreloSplineScript;
    std::string Metal_effectPrefab;  // template path of the crate impact effect
    engine::AudioClipPtr AirSound1, AirSound2;
    int RndSoundPlay = 0;
    engine::Ref<engine::Rigidbody> Player;
    engine::Ref<engine::GameObject> PlayerObj;

    bool InAirBool = false;
    bool RightBool = false;
    bool LeftBool = false;
    bool InAirShortBool = false;
    bool WaterParticleDisableBool = false;
    engine::Quaternion SnewRotation{1.f, 0.f, 0.f, 0.f};
    bool resetCarBool = false;
    bool Pushbool = false;
    bool R_Pushbool = false;
    bool L_Pushbool = false;  // the left roll's push at its end, once like the right roll's

    static constexpr float kNormalDrag = 0.05f;
    static constexpr float kImpactSeconds = 0.45f;  // the crate effect's life

    // Riding a rail handed over at "SplineRampIn" (until released).
    bool onRail() const { return riding_; }
    // A respawn puts the boat back on the course: off any rail, every stunt
    // and pending call ended, the body free and at its normal drag.
    void ClearForRespawn();

    // Delayed calls (bound by these names).
    void DelayInAirShortBoolFalses();
    void DelayRightBoolFalses();
    void DelayLeftBoolFalses();
    void DelayWaterParticleActive();
    void DelaAddForeceeCall();
    void SetSpeed();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Push(float metresPerSecond);
    void Lock(uint32_t constraints);
    void SetDrag(float drag);
    engine::Quaternion LevelHeading() const;
    void AirSound();
    void ReleaseFromRail();
    void BreakCrate(engine::GameObject* crate, const engine::Vector3& point, const engine::Vector3& normal);

    engine::Ref<engine::AudioSource> audio_;
    bool riding_ = false;
};

}  // namespace game
