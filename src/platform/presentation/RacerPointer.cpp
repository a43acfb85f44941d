#include "platform/presentation/RacerPointer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "platform/vehicle/ChaseCamera.h"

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
    // Hidden while the active camera chases this pointer's racer.
    const Camera* cam = Camera::main();
    const ChaseCamera* chase = cam ? cam->GetComponent<ChaseCamera>() : nullptr;
    const bool show = !(chase && chase->isActiveAndEnabled() && chase->target.get() == target.get());
    if (show != shown_) {
        shown_ = show;
        gameObject()->Visit(true, [show](GameObject& g) {
            for (MeshRenderer* r : g.GetComponents<MeshRenderer>()) r->SetEnabled(show);
            return true;
        });
    }
    const Transform& t = target->transform();
    Transform* own = transform();
    // Nothing moved since the last placing: the pointer is where it belongs.
    if (placed_ && t.poseVersion() == targetPose_ && own->poseVersion() == ownPose_ && offset == placedOffset_) return;
    // The heading is a turn about the vertical alone: from the level forward
    // (x, z) = (sin a, cos a), the half-angle quaternion directly.
    const Vector3 fwd = t.forward();
    const float len = std::sqrt(fwd.x * fwd.x + fwd.z * fwd.z);
    Quaternion heading = Quat::Identity();
    if (len > 1e-4f) {
        const float c = fwd.z / len, s = fwd.x / len;
        if (c > -0.9f) {
            const float w = std::sqrt(0.5f * (1.f + c));
            heading = Quaternion(w, 0.f, s / (2.f * w), 0.f);
        } else {
            const float y = std::copysign(std::sqrt(0.5f * (1.f - c)), s);
            heading = Quaternion(s / (2.f * y), 0.f, y, 0.f);  // y carries the sign of s
        }
    }
    own->SetPositionAndRotation(t.position() + offset, heading);
    placed_ = true;
    targetPose_ = t.poseVersion();
    ownPose_ = own->poseVersion();
    placedOffset_ = offset;
}

}  // namespace platform
