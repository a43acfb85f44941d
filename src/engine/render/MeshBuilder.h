#pragma once
// Builds flat-shaded meshes from primitives, one index range per material
// slot. Every face is turned to look away from the centre of the primitive
// it belongs to, so normals face outwards.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    MeshBuilder(std::string name, int slots);

    void Tri(const Vector3& a, const Vector3& b, const Vector3& c, int slot, const Vector3& inside);
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, int slot, const Vector3& inside);
    // A box, optionally rotated by Euler angles (degrees) about its centre.
    void Box(const Vector3& center, const Vector3& size, int slot, const Vector3& euler = Vector3(0.f));
    // A cylinder along the local axis given by Euler angles (default: +Y).
    void Cylinder(const Vector3& center, float radius, float height, int segments, int slot,
                  const Vector3& euler = Vector3(0.f), float topRadius = -1.f);
    void Sphere(const Vector3& center, const Vector3& radii, int slot, int rings = 6, int segments = 10);
    // A ring (torus) in the local XY plane, rotated by euler.
    void Torus(const Vector3& center, float radius, float tube, int segments, int sides, int slot,
               const Vector3& euler = Vector3(0.f));
    // A closed tube through cross-sections (each a closed loop with the same
    // number of points); the ends are capped.
    void Loft(const std::vector<std::vector<Vector3>>& sections, int slot, int capSlot = -1);
    // A triangle exactly as given: the caller's winding and normals (for
    // smooth skins, see Loft).
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, int slot);

    MeshPtr Build();

private:
    struct Tri3 {
        Vertex v[3];
    };
    std::string name_;
    std::vector<std::vector<Tri3>> slots_;
};

}  // namespace engine
