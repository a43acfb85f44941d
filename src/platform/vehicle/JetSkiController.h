#pragma once
// The jet ski's controller (boat 9). In touch mode it drives on the forward
// throttle, or the reverse throttle while the forward one is 0, and eases its
// steering toward the steer amount by 0.07 per physics step. In simple mode
// it reads "Horizontal" (steering, eased by 0.1 per step), "Vertical"
// (throttle), the button "Jump" (brake) and either shift key (shift). While
// activeControl is clear it gets no input at all. Shift spends the power
// shift gauge (0..100) on a boost. It leans into turns.
#include "engine/core/Object.h"
#include "platform/vehicle/HullVehicle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace platform {

enum class JetSkiControlMode { Simple = 1, Touch = 2 };

class JetSkiController : public HullVehicle {
public:
    JetSkiController();

    // Touch inputs.
    float accelFwd = 0.f;     // 0..1
    float accelBack = 0.f;    // 0..1
    float steerAmount = 0.f;  // -1..1, positive right
    bool brake = false;
    bool shift = false;

    JetSkiControlMode controlMode = JetSkiControlMode::Touch;
    bool activeControl = false;  // player input reaches the jet ski
    bool controllable = true;    // the drive itself: cleared, the engine idles and it coasts
    bool automaticGear = true;

    engine::Ref<engine::GameObject> rider;       // the rider model
    engine::Ref<engine::GameObject> leanObject;  // what leans into turns (the hull model)
    float maxLean = 30.f;                        // degrees at full steer once moving
    float cameraDistance = 6.f;
    float cameraHeight = 2.5f;

    static constexpr float kTouchSteerEase = 0.07f;  // per physics step
    static constexpr float kSimpleSteerEase = 0.1f;  // per physics step
    static constexpr int kGears = 6;
    static constexpr float kShiftSpend = 30.f;   // power shift per second while shifting
    static constexpr float kShiftRefill = 10.f;  // per second otherwise

    // Read-outs, updated every physics step.
    float speed = 0.f;  // km/h
    bool backward = false;
    int currentGear = 1;  // 0 while backing off
    bool neutral = true;
    float engineRpm = 0.f;
    float powerShift = 100.f;  // 0..100

    float steer() const { return steer_; }        // the eased steering in use
    float throttle() const { return throttle_; }  // -1..1 in use
    float leanAngle() const { return lean_; }     // degrees about forward, negative = right side down
    engine::Transform* riderTransform() const;

    void OnPhysicsStep() override;

private:
    float steer_ = 0.f;
    float throttle_ = 0.f;
    float lean_ = 0.f;
};

}  // namespace platform
