#pragma once
// Internal: the registration interface between the physics components and
// the simulation. Game code uses Physics.h, Rigidbody.h and Collider.h.
namespace engine {

class Rigidbody;
class Collider;

namespace physics_internal {
void Register(Rigidbody* body);
void Unregister(Rigidbody* body);
void Register(Collider* collider);
void Unregister(Collider* collider);
Rigidbody* OwnerOf(const Collider* collider);
}  // namespace physics_internal

}  // namespace engine
