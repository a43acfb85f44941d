#pragma once
// A marker over a racer: after every frame it sits at the racer's position
// plus `offset` (world axes), turned with the racer's heading. It goes away
// with its racer. A camera that chases its racer does not show it (the
// player sees the other boats' pointers, never a ball over its own boat);
// any other camera (the starting grid's) does.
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
    // Whether the pointer is drawn in the active camera's view.
    bool shown() const { return shown_; }

private:
    // The poses (and offset) of the last placing.
    bool placed_ = false, shown_ = true;
    uint32_t targetPose_ = 0, ownPose_ = 0;
    engine::Vector3 placedOffset_{0.f};
};

}  // namespace platform
