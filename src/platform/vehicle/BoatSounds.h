#pragma once
// What the player hears of the boat the chase camera follows, on the chase
// camera's object: the engine (its pitch climbing through each gear with
// the revs), the water rushing along the hull (louder and brighter with
// speed, silent in the air), and a splash when the hull lands after a jump.
// Three sources on children of the camera ("EngineSound", "WaterSound",
// "SplashSound"), 2D, since they are the player's own boat.
//
// Without a sound device (headless runs) nothing is heard, so nothing is
// made or stepped: the sources appear with the first frame that has one.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace platform {

class ChaseCamera;
class HullVehicle;
class VehicleController;

class BoatSounds : public engine::Component {
public:
    engine::AudioClipPtr engineClip;  // the jet ski's own loop replaces it on a jet ski
    engine::AudioClipPtr jetSkiClip;
    engine::AudioClipPtr waterClip;
    engine::AudioClipPtr splashClip;

    float fullSpeed = 55.f;  // m/s where the sounds reach their top
    // Engine: volume and pitch at rest and the pitch the revs add.
    float engineIdleVolume = 0.22f, engineFullVolume = 0.45f;
    float engineIdlePitch = 0.7f, engineRevPitch = 0.55f, engineSpeedPitch = 0.35f;
    // Water: nothing at rest, up to waterFullVolume at full speed.
    float waterFullVolume = 0.6f;
    float waterIdlePitch = 0.8f, waterFullPitch = 1.25f;
    float response = 6.f;  // per second: how quickly volumes follow
    // Splash: after at least this long in the air; falling at splashFullFall
    // (m/s) or faster gives the loudest one.
    float splashAirTime = 0.35f;
    float splashFullFall = 14.f;

    // The share 0..1 of full speed a speed (m/s) gives the sounds.
    float SpeedShare(float speed) const;
    // Volumes the sounds settle to at a steady speed on the water.
    float WaterVolumeAt(float speed) const;
    float EngineVolumeAt(float speed) const;

    engine::AudioSource* engineSource() const { return engine_.get(); }
    engine::AudioSource* waterSource() const { return water_.get(); }
    engine::AudioSource* splashSource() const { return splash_.get(); }
    int splashes() const { return splashes_; }

    // Follows the chase camera's target for dt seconds: starts the loops,
    // sets their volumes and pitches, splashes on a landing. OnFrame does
    // this while a sound device plays; tests call it directly.
    void Listen(float dt);

    void OnFirstActive() override;
    void OnFrame() override;

private:
    void EnsureSources();
    void Follow(engine::GameObject* target);

    engine::Ref<ChaseCamera> chase_;
    engine::Ref<engine::GameObject> followed_;
    engine::Ref<engine::Rigidbody> body_;  // the followed boat's
    engine::Ref<HullVehicle> hull_;
    engine::Ref<VehicleController> controller_;
    engine::Ref<engine::AudioSource> engine_, water_, splash_;
    float airTime_ = 0.f;
    float fallSpeed_ = 0.f;
    int splashes_ = 0;
};

}  // namespace platform
