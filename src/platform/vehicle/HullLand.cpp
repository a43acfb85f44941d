/*
 * Decides which contact points rest on land and weakens the hull there. Share feeds Drive, which
 * scales the inputs, while Drag works on the body's velocity directly. All of it reads the ground
 * data that the hull step leaves in the contact points.
 */
#include "platform/vehicle/HullLand.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/HullContactPoint.h"

namespace platform {

using namespace engine;

namespace {
bool OnLand(const HullContactPoint* p) { return p && p->isGrounded && HullLand::IsLand(p->groundCollider.get()); }
}  // namespace

bool HullLand::IsLand(const Collider* collider) {
    if (!collider) return false;
    for (const Transform* t = collider->transform(); t; t = t->parent())
        if (t->gameObject()->CompareTag(kTag)) return true;
    return false;
}

int HullLand::PointsOnLand(const std::array<HullContactPoint*, 4>& points) {
    return static_cast<int>(std::count_if(points.begin(), points.end(), OnLand));
}

float HullLand::Share(const std::array<HullContactPoint*, 4>& points) {
    const auto grounded =
        std::count_if(points.begin(), points.end(), [](const HullContactPoint* p) { return p && p->isGrounded; });
    // With three points grounded and one of them on land this gives 1/3; the test avoids dividing
    // by zero in flight.
    return grounded > 0 ? static_cast<float>(PointsOnLand(points)) / static_cast<float>(grounded) : 0.f;
}

HullInput HullLand::Drive(const HullInput& input, float landShare) {
    if (landShare <= 0.f) return input;
    const float keep = 1.f - std::clamp(landShare, 0.f, 1.f);
    HullInput out = input;
    out.throttle *= keep;
    out.reverse *= keep;
    out.brake *= keep;
    out.boost *= keep;
    out.steer *= keep;
    return out;
}

void HullLand::Drag(Rigidbody& body, const std::array<HullContactPoint*, 4>& points, float dt) {
    Vector3 normal(0.f);
    int n = 0;
    for (const HullContactPoint* p : points)
        if (OnLand(p)) normal += p->groundNormal, ++n;
    if (n == 0 || dt <= 0.f) return;
    normal = glm::length(normal) > 1e-4f ? glm::normalize(normal) : Vector3(0.f, 1.f, 0.f);
    // Divides by all four points, unlike Share: two points on land with the others in the air give
    // 0.5 here but 1 there.
    const float share = static_cast<float>(n) / 4.f;
    // Only the motion along the ground: the springs keep the hull on it.
    const Vector3 v = body.velocity();
    const Vector3 along = v - normal * glm::dot(v, normal);
    const float speed = glm::length(along);
    if (speed < 1e-5f) return;
    // At 10 m/s with four points on land and a 0.02 s step, drag leaves 9.7 m/s and friction then
    // takes 0.1, leaving 9.6.
    const float afterDrag = speed * (1.f - std::min(1.f, kDrag * share * dt));
    const float after = std::max(0.f, afterDrag - kFriction * share * dt);
    // The factor lies between -1 and 0, so the change can stop the motion along the ground but not
    // reverse it.
    body.AddForce(along * (after / speed - 1.f), ForceMode::VelocityChange);
}

}  // namespace platform
