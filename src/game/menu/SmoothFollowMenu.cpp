/*
 * Moves the camera behind its target in two stages: the physics step records the wanted yaw and
 * height, and after each frame the camera closes part of the gap to them. Without a target neither
 * stage does anything.
 */
#include "game/menu/SmoothFollowMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

void SmoothFollowMenu::OnFirstActive() { ReportUnwired(*this, "SmoothFollowMenu", {Wire::Of("target", target)}); }

void SmoothFollowMenu::OnPhysicsStep() {
    if (!target) return;
    wantedRotationAngle = target->transform().eulerAngles().y;
    wantedHeight = target->transform().position().y + height;
}

void SmoothFollowMenu::OnAfterFrame() {
    if (!target) return;
    Transform& self = *transform();
    const float dt = Time::deltaTime();
    // Covers rotationDamping * dt of the remaining angle: 3 * 0.02 is 6% of it.
    const float yaw = Mathf::LerpAngle(self.eulerAngles().y, wantedRotationAngle, rotationDamping * dt);
    const float y = Mathf::Lerp(self.position().y, wantedHeight, heightDamping * dt);
    const Vector3 heading{std::sin(yaw * Mathf::Deg2Rad), 0.f, std::cos(yaw * Mathf::Deg2Rad)};
    Vector3 position = target->transform().position() - heading * distance;
    position.y = y;
    self.SetPosition(position);
    // Must follow the move, since the facing depends on the new position; the next frame's damping
    // starts from the yaw left here.
    self.LookAt(target->transform().position());
}

}  // namespace game
