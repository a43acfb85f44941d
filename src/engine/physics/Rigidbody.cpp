/*
 * Collects what scripts do to a body between physics steps. Force and Acceleration pile up in
 * force_ and torque_, which PhysicsWorld::PushPoses hands to Bullet and clears at the next step;
 * Impulse and VelocityChange alter velocity_ and angularVelocity_ at once, and the step starts
 * from those. Only the immediate changes are masked by the freeze flags here, as the step applies
 * Bullet's linear and angular factors to the sums. Angular velocity is kept in radians and
 * converted to degrees at the public calls.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
Vector3 Masked(const Vector3& v, uint32_t constraints, uint32_t fx, uint32_t fy, uint32_t fz) {
    return {(constraints & fx) ? 0.f : v.x, (constraints & fy) ? 0.f : v.y, (constraints & fz) ? 0.f : v.z};
}
Vector3 MaskLinear(const Vector3& v, uint32_t c) {
    return Masked(v, c, FreezePositionX, FreezePositionY, FreezePositionZ);
}
Vector3 MaskAngular(const Vector3& v, uint32_t c) {
    return Masked(v, c, FreezeRotationX, FreezeRotationY, FreezeRotationZ);
}
}  // namespace

Vector3 Rigidbody::angularVelocity() const { return angularVelocity_ * Mathf::Rad2Deg; }
void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
    angularVelocity_ = degreesPerSecond * Mathf::Deg2Rad;
}

// Only stored here: the next step finds it differs from the value the body was built with and
// rebuilds the world.
void Rigidbody::SetCenterOfMass(const Vector3& local) { centerOfMass_ = local; }

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform() ? transform()->TransformPoint(centerOfMass_) : centerOfMass_;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return GetPointVelocity(worldPoint, worldCenterOfMass());
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint, const Vector3& worldCenter) const {
    // The cross product needs radians per second, hence the field and not angularVelocity(), which
    // gives degrees.
    return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenter);
}

glm::mat3 Rigidbody::inverseInertiaWorld() const {
    glm::mat3 local = invInertiaLocal_;
    if (!hasInertia_) {
        // Solid sphere of radius 0.5, 2/5 * m * r * r: mass 1 gives 0.1, so an inverse of 10 on
        // each axis.
        const float i = 0.4f * std::max(mass, 1e-6f) * 0.25f;
        local = glm::mat3(1.f / i);
    }
    const glm::mat3 r = transform() ? glm::mat3_cast(transform()->rotation()) : glm::mat3(1.f);
    // Turns world axes into the body's, applies the local inverse, and turns back; the transpose
    // of a rotation is its inverse.
    return r * local * glm::transpose(r);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic) return;
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            force_ += f * m;
            break;
        case ForceMode::Impulse:
            velocity_ += MaskLinear(f / m, constraints);
            break;
        case ForceMode::VelocityChange:
            velocity_ += MaskLinear(f, constraints);
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
    AddForce(transform() ? transform()->TransformDirection(f) : f, mode);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration: {
            // torque_ holds newton metres, so the wanted angular acceleration is multiplied by the
            // inertia, which the step divides out again.
            const glm::mat3 inertia = glm::inverse(inverseInertiaWorld());
            torque_ += inertia * (t * Mathf::Deg2Rad);
            break;
        }
        case ForceMode::Impulse:
            angularVelocity_ += MaskAngular(inverseInertiaWorld() * t, constraints);
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += MaskAngular(t * Mathf::Deg2Rad, constraints);
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) {
    AddTorque(transform() ? transform()->TransformDirection(t) : t, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    if (isKinematic) return;
    AddForceAtPosition(f, p, worldCenterOfMass(), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, const Vector3& worldCenter, ForceMode mode) {
    if (isKinematic) return;
    // The linear part is done here in full; the switch below adds only the turning part.
    AddForce(f, mode);
    const Vector3 r = p - worldCenter;
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            torque_ += glm::cross(r, f);
            break;
        case ForceMode::Acceleration:
            torque_ += glm::cross(r, f * m);
            break;
        case ForceMode::Impulse:
            angularVelocity_ += MaskAngular(inverseInertiaWorld() * glm::cross(r, f), constraints);
            break;
        case ForceMode::VelocityChange:
            // A velocity change times the mass is an impulse: 3 m/s on 2 kg turns the body like 6
            // newton seconds at that point.
            angularVelocity_ += MaskAngular(inverseInertiaWorld() * glm::cross(r, f * m), constraints);
            break;
    }
}

void Rigidbody::OnActivate() { physics_internal::Register(this); }
void Rigidbody::OnDeactivate() { physics_internal::Unregister(this); }

}  // namespace engine
