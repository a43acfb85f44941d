/*
 * Keeps a smoothed heading and height and rebuilds the camera's pose from them. Snap sets both at
 * once, OnAfterFrame eases them toward the target, and both finish in Place, which relies on its
 * callers having checked the target.
 */
#include "platform/vehicle/ChaseCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace platform {

using namespace engine;

void ChaseCamera::OnFirstActive() { Snap(); }

void ChaseCamera::Snap() {
    GameObject* t = target.get();
    if (!t) return;
    yaw_ = Quat::ToEulerY(t->transform().rotation());
    y_ = t->transform().position().y + height;
    placed_ = true;
    Place(yaw_, y_);
}

void ChaseCamera::Place(float yaw, float y) {
    GameObject* t = target.get();
    const Vector3 tp = t->transform().position();
    const Vector3 back = Quat::Euler(0.f, yaw, 0.f) * Vec3::back;
    Vector3 p = tp + back * (distance + extraDistance);
    p.y = y + extraHeight;
    transform()->SetPosition(p);
    transform()->LookAt(tp + Vec3::up * lookAtHeight);
    // Comes after LookAt so that the shake moves along the camera's own axes and does not change
    // its aim.
    if (shake != Vector3(0.f)) {
        transform()->SetPosition(p + transform()->right() * shake.x + transform()->up() * shake.y);
        transform()->Rotate(Vec3::forward, shake.z);
    }
}

void ChaseCamera::OnAfterFrame() {
    GameObject* t = target.get();
    if (!t) return;
    // Covers a target assigned after activation, which would otherwise be approached from heading
    // and height zero.
    if (!placed_) Snap();
    const float dt = Time::deltaTime();
    yaw_ = Mathf::LerpAngle(yaw_, Quat::ToEulerY(t->transform().rotation()), rotationDamping * dt);
    y_ = Mathf::Lerp(y_, t->transform().position().y + height, heightDamping * dt);
    Place(yaw_, y_);
}

}  // namespace platform
