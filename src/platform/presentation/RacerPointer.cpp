#include "platform/presentation/RacerPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace platform {

using namespace engine;

void RacerPointer::Follow(GameObject* racer) {
    target = racer;
    OnAfterFrame();
}

void RacerPointer::OnAfterFrame() {
    if (!target) {
        World::Get().Destroy(gameObject());
        return;
    }
    const Transform& t = target->transform();
    Vector3 fwd = t.forward();
    fwd.y = 0.f;
    const Quaternion heading = glm::length(fwd) > 1e-4f ? Quat::LookRotation(glm::normalize(fwd)) : Quat::Identity();
    transform()->SetPositionAndRotation(t.position() + offset, heading);
}

}  // namespace platform
