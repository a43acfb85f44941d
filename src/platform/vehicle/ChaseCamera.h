#pragma once
// The vehicle controller's chase camera: after every frame it places its
// object `distance` behind and `height` above the target, turning toward the
// target's heading at `rotationDamping` per second (0 holds the current
// heading) and rising at `heightDamping`, looking at the target.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace platform {

class ChaseCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 7.f;
    float height = 2.5f;
    float rotationDamping = 3.f;
    float heightDamping = 2.f;
    float lookAtHeight = 1.f;
    // Added on top of the resting place each frame by the speed feel
    // (ChaseCameraSpeed): farther back and higher with speed, and a shake
    // (x right and y up in metres, z roll in degrees). All zero by default.
    float extraDistance = 0.f;
    float extraHeight = 0.f;
    engine::Vector3 shake{0.f};

    // Jumps straight to the resting place behind the target.
    void Snap();
    float heading() const { return yaw_; }

    void OnFirstActive() override;
    void OnAfterFrame() override;

private:
    void Place(float yaw, float y);
    float yaw_ = 0.f;
    float y_ = 0.f;
    bool placed_ = false;
};

}  // namespace platform
