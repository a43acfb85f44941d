#pragma once
// A smooth skin through cross-sections, for hulls, cowls and cabins.
//
// The sections are closed rings with the same number of points, laid along a
// path (each ring roughly across the path). Band i runs from ring point i to
// point i + 1 along the whole skin and takes its own material slot, so a trim
// line or a window band is part of the surface. Normals are smooth across
// sections and around the ring except at the creases (a chine, a keel, a
// gunwale), where the skin folds. The ends are capped flat, or left open;
// a ring that shrinks to a point or a line (a bow's stem) closes its end by
// itself. Whichever way the rings wind, the faces look outwards.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class MeshBuilder;

class Loft {
public:
    struct Options {
        int slot = 0;                  // every band's slot unless `bandSlots` names it
        std::vector<int> bandSlots;    // per band (point i to i + 1); shorter lists leave the rest at `slot`
        std::vector<bool> creases;     // per ring point: the skin folds here
        int startCap = -1, endCap = -1;  // slots of the caps over the first and last ring; -1 leaves it open
    };
    using Ring = std::vector<Vector3>;

    // Adds the skin to `b`; returns the number of triangles added (degenerate
    // ones, where a ring has shrunk, are left out).
    static int Build(MeshBuilder& b, const std::vector<Ring>& sections, const Options& options);

    // A rounded rectangle around `centre` in the plane of `u` and `v` (unit
    // axes), with `cornerSegments` points on each corner's arc; it winds from
    // -v towards +u, i.e. counter-clockwise about u x v.
    static Ring RoundedRect(const Vector3& centre, const Vector3& u, const Vector3& v, float halfU, float halfV,
                            float radius, int cornerSegments);
};

}  // namespace engine
