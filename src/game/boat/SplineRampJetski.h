#pragma once
// The jet ski's rail hand-over and hop. On a rail ("SplineRampIn" to
// "SplineRampOut") the jet ski controller is off and the spray flag
// `WaterParticleDisableBool` raised; the release switches the controller
// back on and pushes 20 after 0.4 s. "inAirShort" is a hop: a push of 20,
// rotation locked, levelled with a second push after 1 s.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class AudioSource;
}  // namespace engine
namespace platform {
class JetSkiController;
class Spline;
class SplineFollower;
}  // namespace platform

namespace game {

class BikeController;

class SplineRampJetski : public engine::Component {
public:
    SplineRampJetski();

    engine::Ref<platform::SplineFollower> SplineControllerScript;
    engine::Ref<platform::Spline> TreloSplineScript;
    engine::Ref<platform::JetSkiController> BikeControlScript;
    engine::Ref<BikeController> BikeUIControllerScriptt;
    engine::Ref<engine::Rigidbody> Player;
    engine::Ref<engine::GameObject> PlayerObj;

    bool Pushbool = false;
    bool WaterParticleDisableBool = false;
    engine::Quaternion SnewRotation{1.f, 0.f, 0.f, 0.f};
    bool InAirShortBool = false;
    bool resetCarBool = false;
    int RndSoundPlay = 0;
    engine::AudioClipPtr AirSound1, AirSound2;

    bool onRail() const { return riding_; }
    void ClearForRespawn();

    void DelayInAirShortBoolFalses();
    void DelayWaterParticleActive();
    void DelaySetCar();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void Push(float metresPerSecond);
    void Lock(uint32_t constraints);
    void PlayPicked();
    void ReleaseFromRail();

    engine::Ref<engine::AudioSource> audio_;
    bool riding_ = false;
};

}  // namespace game
