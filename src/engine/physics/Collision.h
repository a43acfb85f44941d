#pragma once
// What a collision callback receives.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vector3 point{0.f};
    Vector3 normal{0.f};  // points from the other collider toward this one
    float separation = 0.f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its body, or null for static colliders
    Vector3 relativeVelocity{0.f};     // this body's velocity minus the other's
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
