#pragma once
// The chase camera's sense of speed, on the chase camera's object: the view
// widens and the camera falls back and rises a little as the target boat
// speeds up, and it shakes briefly when the boat lands from the air or
// loses a lot of speed at once (a crash). The rest of the chase camera's
// behaviour is untouched: this only writes the camera's field of view and
// the chase camera's extra distance, height and shake.
//
// The shake is made from a clock of its own (no random numbers), so it is
// the same every run and leaves the race's random sequence alone.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace platform {

class ChaseCamera;
class HullVehicle;

class ChaseCameraSpeed : public engine::Component {
public:
    // Speed (m/s) where the effect begins and where it is full.
    float slowSpeed = 10.f;
    float fastSpeed = 52.f;
    // What full speed adds to the resting view.
    float addedFieldOfView = 16.f;  // degrees
    float addedDistance = 3.f;      // metres farther back
    float addedHeight = 0.5f;       // metres higher
    // How quickly the view follows the speed (per second).
    float response = 2.5f;

    // Shake: an amount 0..1 that events raise and time lowers; the picture
    // moves by up to these at 1 (the movement grows with the square).
    float shakeDecay = 1.6f;  // amount lost per second
    float shakeMetres = 0.35f;
    float shakeRollDegrees = 2.5f;
    // A landing: back on the water after at least this long in the air;
    // falling at landingFullSpeed (m/s) or faster gives the strongest shake.
    float landingAirTime = 0.35f;
    float landingFullSpeed = 14.f;
    // A crash: more than crashSpeedLoss m/s lost at once (beyond what
    // braking can take off); crashFullLoss or more gives the strongest shake.
    float crashSpeedLoss = 8.f;
    float crashFullLoss = 25.f;

    // 0 at or below `slow`, 1 at or above `fast`, eased in between.
    static float SpeedShare(float speed, float slow, float fast);
    // The resting view at a steady speed (m/s).
    float FieldOfViewAt(float speed) const;
    float ExtraDistanceAt(float speed) const;
    float ExtraHeightAt(float speed) const;

    // Raises the shake (amounts add up to at most 1).
    void Shake(float amount);
    float shakeAmount() const { return shake_; }
    // The share of the speed effect shown now (follows the speed smoothly).
    float share() const { return share_; }
    float baseFieldOfView() const { return baseFov_; }

    void OnFirstActive() override;
    void OnFrame() override;

private:
    void Watch(float dt);

    engine::Ref<ChaseCamera> chase_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::GameObject> watched_;
    engine::Ref<engine::Rigidbody> body_;  // the watched boat's
    engine::Ref<HullVehicle> hull_;
    float baseFov_ = 60.f;
    float share_ = 0.f;
    float shake_ = 0.f;
    float clock_ = 0.f;
    // What the watched boat did in the last frames.
    float peakSpeed_ = 0.f;  // horizontal, falls at most as fast as braking can
    float airTime_ = 0.f;
    float fallSpeed_ = 0.f;  // fastest fall of the current flight
    engine::Vector3 lastPos_{0.f};
    bool seen_ = false;
};

}  // namespace platform
