#pragma once
// A simulated body. Its colliders are the colliders on its object and on the
// descendants that have no nearer body of their own (one compound shape).
//
// Units: metres, seconds, kilograms. Velocity in metres per second, angular
// velocity in DEGREES per second (like every angle of the engine), both in
// world axes. drag and angularDrag are damping rates per second: each step
// v *= 1 / (1 + drag * step), so drag 1 loses about 63 % of the speed in a
// second and drag 0 keeps it. Bodies never fall asleep by themselves; a
// script may park one (`sleeping`): from the next step the simulation leaves
// it out, it keeps still with no velocity, forces given to it are dropped and
// other bodies, ray casts and box queries pass through it.
// Clearing the flag wakes it at the next step, where its transform is.
//
// The transform and the body stay in step: moving or turning the object by
// script moves the body (kinematic or dynamic, frozen or not) at the next
// physics step, and the simulated pose is written back to the transform
// after every step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ForceMode {
    Force,           // newtons, integrated over the step
    Acceleration,    // metres per second squared, integrated over the step, mass ignored
    Impulse,         // newton seconds, applied at once
    VelocityChange,  // metres per second, applied at once, mass ignored
};

// Freezes motion along or about world axes for the simulation (script moves
// still apply). Combine with |.
enum RigidbodyConstraints : uint32_t {
    ConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
public:
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool sleeping = false;  // parked: see above (dynamic bodies only)
    uint32_t constraints = ConstraintsNone;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v) { velocity_ = v; }
    Vector3 angularVelocity() const;  // degrees per second
    void SetAngularVelocity(const Vector3& degreesPerSecond);

    // Centre of mass in the object's local axes; the object's origin until set.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;
    // Velocity of a world point that moves with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    // The same about a centre of mass the caller took from worldCenterOfMass()
    // since the body last moved (a caller probing several points).
    Vector3 GetPointVelocity(const Vector3& worldPoint, const Vector3& worldCenter) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    // Torque in world axes: newton metres for Force and Impulse (newton metre
    // seconds); degrees per second (squared) for VelocityChange (Acceleration).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
    // The same about a centre of mass taken as for GetPointVelocity.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, const Vector3& worldCenter,
                            ForceMode mode = ForceMode::Force);

    // Inverse inertia about the centre of mass in world axes (from the body's
    // colliders; a unit sphere's before the first physics step).
    glm::mat3 inverseInertiaWorld() const;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;
    Vector3 velocity_{0.f};
    Vector3 angularVelocity_{0.f};  // radians per second, world
    Vector3 centerOfMass_{0.f};
    Vector3 force_{0.f};
    Vector3 torque_{0.f};
    glm::mat3 invInertiaLocal_{0.f};
    bool hasInertia_ = false;
};

}  // namespace engine
