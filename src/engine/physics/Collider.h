#pragma once
// Collision shapes. A collider belongs to the nearest active Rigidbody on its
// object or up the hierarchy; with none it is static. A trigger (isTrigger)
// reports OnTriggerEnter/Stay/Exit and blocks nothing; a solid collider
// reports OnCollisionEnter/Exit. Callbacks go to every component of the
// collider's object and of its body's object.
//
// Shape sizes are in the object's local units and follow its scale.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Mesh };

    bool isTrigger = false;
    Vector3 center{0.f};  // local offset of the shape

    virtual Shape shape() const = 0;
    // The body this collider belongs to (null when static).
    Rigidbody* attachedRigidbody() const;

    void OnActivate() override;
    void OnDeactivate() override;

    // Parameters that define the shape (without center); the physics world
    // rebuilds the shape when they change.
    virtual std::array<float, 4> ShapeParams() const = 0;

private:
    friend class PhysicsWorld;
    void* physicsRecord_ = nullptr;  // the physics world's record of this collider while registered
};

class BoxCollider : public Collider {
public:
    Vector3 size{1.f};
    Shape shape() const override { return Shape::Box; }
    std::array<float, 4> ShapeParams() const override { return {size.x, size.y, size.z, 0.f}; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape shape() const override { return Shape::Sphere; }
    std::array<float, 4> ShapeParams() const override { return {radius, 0.f, 0.f, 0.f}; }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included
    int direction = 1;   // axis: 0 X, 1 Y, 2 Z
    Shape shape() const override { return Shape::Capsule; }
    std::array<float, 4> ShapeParams() const override { return {radius, height, static_cast<float>(direction), 0.f}; }
};

// A triangle mesh: static meshes collide as triangles; a mesh on a body, or
// with convex set, collides as the convex hull of its vertices.
class MeshCollider : public Collider {
public:
    bool convex = false;
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    Shape shape() const override { return Shape::Mesh; }
    std::array<float, 4> ShapeParams() const override {
        return {convex ? 1.f : 0.f, static_cast<float>(version_), 0.f, 0.f};
    }

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
    uint32_t version_ = 0;
};

}  // namespace engine
