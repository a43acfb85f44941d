// The course's and the props' meshes of the content library: ramps, rail,
// buoys, markers, crates, rings, rocks, the island, the finish arch, pads.
#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/detail/ContentParts.h"

namespace engine::content_parts {

// Models the course's objects from simple primitives and hand-placed corners. Each function fills
// a local MeshBuilder, giving every primitive a material slot below the count passed to the
// builder's constructor, and hands back the result of Build(). Calls share no state: the irregular
// shapes draw from a local Rng with a fixed or given seed, so they come out the same every time.
// Faces made from bare corners also pass a point inside the solid, because their corner order does
// not turn the same way throughout. Buoy alone joins two meshes, a near and a far one.
MeshPtr Ramp(const std::string& name, float length, float width, float height) {
    MeshBuilder b(name, 2);
    const float hw = width * 0.5f, hl = length * 0.5f;
    // At z = 0 the running surface stands at half the height, so 0.3 of it lies inside the wedge
    // for any positive height.
    const Vector3 inside(0.f, height * 0.3f, 0.f);
    const Vector3 a(-hw, 0.f, -hl), c(hw, 0.f, -hl), tl(-hw, height, hl), tr(hw, height, hl), bl(-hw, 0.f, hl),
        br(hw, 0.f, hl);
    b.Quad(a, c, tr, tl, 0, inside);    // running surface, rising along +Z
    b.Quad(bl, br, tr, tl, 1, inside);  // back wall
    b.Tri(a, bl, tl, 1, inside);
    b.Tri(c, br, tr, 1, inside);
    b.Quad(a, c, br, bl, 1, inside);
    // Chevrons on the surface.
    for (int i = 0; i < 3; ++i) {
        // t is the fraction of the way up the slope: 0.2, 0.45 and 0.7. With length 10 and height
        // 2 the first strip sits at z = -3, y = 0.43, which is 0.03 over the surface so that the
        // thin box is not buried in it.
        const float t = 0.2f + 0.25f * static_cast<float>(i);
        const float z = -hl + t * length, y = t * height + 0.03f;
        b.Box({0.f, y, z}, {width * 0.7f, 0.04f, length * 0.05f}, 1,
              {-std::atan2(height, length) * Mathf::Rad2Deg, 0.f, 0.f});
    }
    return b.Build();
}

MeshPtr Rail() {
    MeshBuilder b("Rail", 2);
    b.Cylinder({0.f, 1.5f, 0.f}, 0.12f, 20.f, 8, 0, {90.f, 0.f, 0.f});
    // The posts end at y = 1.5, the tube's axis, so their tops are hidden inside it.
    for (float z : {-9.f, -3.f, 3.f, 9.f}) b.Box({0.f, 0.75f, z}, {0.15f, 1.5f, 0.15f}, 1);
    return b.Build();
}

namespace {
// The parts stack without gaps: the float ends at y = 0.8, the cone at 1.6, and the ball starts
// there. Both detail levels come from here, so their slots and sizes agree.
MeshPtr BuoyWith(const std::string& name, int sides, int ballRings, int ballSides) {
    MeshBuilder b(name, 3);
    b.Cylinder({0.f, 0.4f, 0.f}, 0.6f, 0.8f, sides, 0);
    b.Cylinder({0.f, 1.2f, 0.f}, 0.45f, 0.8f, sides, 1, {0.f, 0.f, 0.f}, 0.1f);
    b.Sphere({0.f, 1.75f, 0.f}, Vector3(0.15f), 2, ballRings, ballSides);
    return b.Build();
}
}  // namespace

MeshPtr Buoy() {
    MeshPtr near = BuoyWith("Buoy", 12, 4, 8);
    // Where its bounding sphere is under 12 pixels in radius (some 50 m off
    // at 540 lines), the float is under 6 pixels in radius and an octagon's
    // sides stray less than half a pixel from its circle.
    near->farVersion = BuoyWith("BuoyFar", 8, 3, 6);
    near->farBelowPixels = 12.f;
    return near;
}

MeshPtr CourseMarker() {
    MeshBuilder b("CourseMarker", 3);
    b.Cylinder({0.f, 0.3f, 0.f}, 0.7f, 0.6f, 10, 2);
    b.Cylinder({0.f, 2.6f, 0.f}, 0.08f, 4.2f, 6, 2);
    // Both panels reach from the pole's axis to z = 1, on one side only, with a gap of 0.05
    // between them.
    b.Box({0.f, 4.f, 0.5f}, {0.05f, 1.0f, 1.0f}, 0);
    b.Box({0.f, 3.2f, 0.5f}, {0.05f, 0.5f, 1.0f}, 1);
    return b.Build();
}

MeshPtr Crate() {
    MeshBuilder b("Crate", 1);
    b.Box({0.f, 0.5f, 0.f}, Vector3(1.f), 0);
    return b.Build();
}

MeshPtr Ring() {
    MeshBuilder b("Ring", 1);
    b.Torus({0.f, 0.f, 0.f}, 3.f, 0.3f, 24, 8, 0);
    return b.Build();
}

MeshPtr Rock(const std::string& name, uint32_t seed, float radius) {
    MeshBuilder b(name, 1);
    Rng r{seed};
    const int rings = 5, segs = 8;
    std::vector<std::vector<Vector3>> p(rings + 1, std::vector<Vector3>(segs));
    for (int i = 0; i <= rings; ++i)
        for (int j = 0; j < segs; ++j) {
            // The angle stops at 0.62 of a half turn, a little past the equator, so the rock has
            // no underside and is open below.
            const float th = static_cast<float>(i) / rings * Mathf::PI * 0.62f;
            const float ph = static_cast<float>(j) / segs * 2.f * Mathf::PI;
            // One draw per point, in loop order: changing rings or segs reshapes the rock for
            // every seed.
            const float k = radius * r.Range(0.75f, 1.2f);
            p[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                Vector3(std::sin(th) * std::cos(ph) * k, std::cos(th) * k * 0.8f - radius * 0.25f,
                        std::sin(th) * std::sin(ph) * k);
        }
    const Vector3 inside(0.f, 0.f, 0.f);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) {
            const size_t a = static_cast<size_t>(i), c = static_cast<size_t>(i + 1);
            // The last column wraps to column 0, which closes the seam without a second set of
            // points.
            const size_t j0 = static_cast<size_t>(j), j1 = static_cast<size_t>((j + 1) % segs);
            b.Tri(p[a][j0], p[a][j1], p[c][j1], 0, inside);
            b.Tri(p[a][j0], p[c][j1], p[c][j0], 0, inside);
        }
    return b.Build();
}

MeshPtr Island() {
    MeshBuilder b("Island", 4);
    Rng r{0x15A11Du};
    const int segs = 16;
    std::vector<Vector3> shore, mid, top;
    for (int j = 0; j < segs; ++j) {
        const float ph = static_cast<float>(j) / segs * 2.f * Mathf::PI;
        // One factor scales all three outlines at this angle, so they bulge together and can never
        // cross.
        const float k = r.Range(0.85f, 1.15f);
        shore.push_back({std::cos(ph) * 40.f * k, -1.f, std::sin(ph) * 40.f * k});
        mid.push_back({std::cos(ph) * 30.f * k, 1.2f, std::sin(ph) * 30.f * k});
        top.push_back({std::cos(ph) * 16.f * k, r.Range(5.f, 8.f), std::sin(ph) * 16.f * k});
    }
    // Lies below the whole shell, which has no bottom, and so on the inner side of every face.
    const Vector3 in(0.f, -5.f, 0.f);
    for (int j = 0; j < segs; ++j) {
        const size_t a = static_cast<size_t>(j), c = static_cast<size_t>((j + 1) % segs);
        b.Quad(shore[a], shore[c], mid[c], mid[a], 0, in);  // sand
        b.Quad(mid[a], mid[c], top[c], top[a], 1, in);      // grass
        b.Tri(top[a], top[c], Vector3(0.f, 10.f, 0.f), 1, in);
    }
    // Three palms.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.1f;
        const Vector3 base(std::cos(a) * 20.f, 2.f, std::sin(a) * 20.f);
        // The foot at y = 2 is sunk in the grass. The 8 degree lean carries the trunk's tip about
        // 0.56 towards -X, hence the -0.6 in the fronds' hub below.
        b.Cylinder(base + Vector3(0.f, 4.f, 0.f), 0.35f, 8.f, 6, 2, {0.f, 0.f, 8.f}, 0.25f);
        for (int k = 0; k < 5; ++k)
            b.Box(base + Vector3(-0.6f, 8.2f, 0.f), {0.15f, 0.1f, 3.5f}, 3, {20.f, static_cast<float>(k) * 72.f, 0.f});
    }
    return b.Build();
}

MeshPtr FinishArch() {
    MeshBuilder b("FinishArch", 3);
    b.Box({-12.f, 5.f, 0.f}, {1.4f, 10.f, 1.4f}, 0);
    b.Box({12.f, 5.f, 0.f}, {1.4f, 10.f, 1.4f}, 0);
    // The banner's underside is at 9.4, below the posts' tops at 10, so they join. The opening is
    // 22.6 wide.
    b.Box({0.f, 10.5f, 0.f}, {26.f, 2.2f, 1.2f}, 1);  // banner (checker texture)
    b.Box({0.f, 12.f, 0.f}, {26.f, 0.5f, 1.4f}, 2);
    return b.Build();
}

MeshPtr Pad(const std::string& name) {
    MeshBuilder b(name, 2);
    b.Box({0.f, 0.1f, 0.f}, {6.f, 0.2f, 8.f}, 0);
    for (int i = 0; i < 3; ++i) {
        const float z = -2.5f + 2.5f * static_cast<float>(i);
        // The strips sink 0.005 into the plate, so no faces coincide. Opposite turns make each
        // pair an arrow.
        b.Box({-1.2f, 0.22f, z}, {2.6f, 0.05f, 0.5f}, 1, {0.f, -35.f, 0.f});
        b.Box({1.2f, 0.22f, z}, {2.6f, 0.05f, 0.5f}, 1, {0.f, 35.f, 0.f});
    }
    return b.Build();
}

}  // namespace engine::content_parts
