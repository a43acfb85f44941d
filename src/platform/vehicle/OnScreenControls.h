#pragma once
// The vehicle controller's on-screen controls: each frame it reads the
// stored "Controls" mode, lays out the steering controls from the two steering
// flags of the vehicle settings, and feeds every vehicle that may be
// controlled and is not AI-driven:
//   throttle = gas, brake = brake, handbrake = handbrake,
//   steer = right - left + wheel + tilt (accelerometer x x tilt sensitivity,
//   0 unless steering by tilt), boost = clamp(2.5 x nitro, 0, 1).
// A control whose object is hidden reads 0.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace platform {

class TouchButton;
class SteeringWheelControl;

class OnScreenControls : public engine::Component {
public:
    engine::Ref<TouchButton> gas, brake, left, right, handbrake, nitro;
    engine::Ref<SteeringWheelControl> steeringWheel;
    float tiltInput = 0.f;  // the accelerometer's x, written by the application

    // Where the brake button stood when the controls first ran.
    engine::Vector3 brakeStartPosition() const { return brakeStart_; }

    void OnFirstActive() override;
    void OnFrame() override;

private:
    void Layout();
    void Feed();
    engine::Vector3 brakeStart_{0.f};
    bool started_ = false;
    // The stored mode, read again only when the save data may have changed
    // (read at the first frame: no count of changes is all ones).
    uint64_t prefsSeen_ = ~uint64_t{0};
    bool keyboard_ = false;
};

}  // namespace platform
