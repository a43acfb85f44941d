#pragma once
// A marker over a racer: after every frame it sits at the racer's position
// plus `offset` (world axes), turned with the racer's heading. It goes away
// with its racer.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace platform {

class RacerPointer : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 offset{0.f, 4.f, 0.f};

    void Follow(engine::GameObject* racer);
    void OnAfterFrame() override;

private:
    // The poses (and offset) of the last placing.
    bool placed_ = false;
    uint32_t targetPose_ = 0, ownPose_ = 0;
    engine::Vector3 placedOffset_{0.f};
};

}  // namespace platform
