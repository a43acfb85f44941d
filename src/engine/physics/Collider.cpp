/*
 * Passes activation and owner lookups on to the physics world, and stores mesh data.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return physics_internal::OwnerOf(this); }

void Collider::OnActivate() { physics_internal::Register(this); }
void Collider::OnDeactivate() { physics_internal::Unregister(this); }

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // ShapeParams reports this count, which is how the world notices a new mesh.
    ++version_;
}

}  // namespace engine
