#pragma once
// One of a hull's four contact points (the drive components' "wheels"): its
// object's position is where the hull meets the water. The hull model fills
// in what the point touches every physics step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace platform {

class HullContactPoint : public engine::Component {
public:
    bool isGrounded = false;  // touching water or a ramp
    bool onWater = false;     // the surface under it is the water
    float compression = 0.f;  // metres the spring is pushed in
    engine::Vector3 groundPoint{0.f};
    engine::Vector3 groundNormal{0.f, 1.f, 0.f};
    engine::Ref<engine::Collider> groundCollider;  // the ramp under it, if any

    bool IsGrounded() const { return isGrounded; }
};

}  // namespace platform
