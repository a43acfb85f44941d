/*
 * Collects triangles in one list per material slot and joins them into a single mesh at the end.
 * The solid shapes break down into flat triangles and quads, each given a reference point on its
 * inner side that decides winding and normal, so the shapes need not care about corner order.
 * Ready-made triangles can also go in untouched. Building leaves the collected triangles in place,
 * so more can be added and built again.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace engine {

// At least one slot exists, so `slots_.size() - 1` in the slot clamps cannot wrap around.
MeshBuilder::MeshBuilder(std::string name, int slots)
    : name_(std::move(name)), slots_(static_cast<size_t>(std::max(1, slots))) {}

void MeshBuilder::Tri(const Vector3& a, const Vector3& b, const Vector3& c, int slot, const Vector3& inside) {
    Vector3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The length is twice the triangle's area; dropping slivers here also avoids dividing by
    // nearly zero.
    if (len < 1e-9f) return;
    n /= len;
    Vector3 pb = b, pc = c;
    Vector2 ub(1.f, 0.f), uc(1.f, 1.f);
    // A normal pointing towards `inside` is reversed, and b and c swap together with their UVs, so
    // winding matches the normal and each corner keeps its texture position.
    if (glm::dot(n, (a + b + c) / 3.f - inside) < 0.f) {
        n = -n;
        std::swap(pb, pc);
        std::swap(ub, uc);
    }
    // Slots out of range are clamped: with three slots, -1 goes to 0 and 7 to 2.
    const size_t s = std::min(static_cast<size_t>(std::max(0, slot)), slots_.size() - 1);
    slots_[s].push_back({{{a, n, {0.f, 0.f}}, {pb, n, ub}, {pc, n, uc}}});
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, int slot,
                       const Vector3& inside) {
    // UVs span the quad: a (0,0), b (1,0), c (1,1), d (0,1).
    Vector3 n = glm::cross(b - a, c - a);
    // When a, b and c span no area the other half supplies the normal, so a quad with two equal
    // corners still gets one.
    if (glm::length(n) < 1e-9f) n = glm::cross(c - a, d - a);
    if (glm::length(n) < 1e-9f) return;
    n = glm::normalize(n);
    const bool flip = glm::dot(n, (a + b + c + d) * 0.25f - inside) < 0.f;
    if (flip) n = -n;
    const size_t s = std::min(static_cast<size_t>(std::max(0, slot)), slots_.size() - 1);
    // As stored, v is 1 along the a-b edge and 0 along d-c. All four corners share one normal, so
    // a slightly bent quad is still shaded flat.
    Vertex va{a, n, {0.f, 1.f}}, vb{b, n, {1.f, 1.f}}, vc{c, n, {1.f, 0.f}}, vd{d, n, {0.f, 0.f}};
    if (!flip) {
        slots_[s].push_back({{va, vb, vc}});
        slots_[s].push_back({{va, vc, vd}});
    } else {
        // Both halves are reversed but keep the a-c diagonal, so the split is the same either way.
        slots_[s].push_back({{va, vc, vb}});
        slots_[s].push_back({{va, vd, vc}});
    }
}

void MeshBuilder::Box(const Vector3& c, const Vector3& size, int slot, const Vector3& euler) {
    const Quaternion q = Quat::Euler(euler);
    const Vector3 h = size * 0.5f;
    // Maps a corner of the -1..1 cube: scaled first, then rotated, then moved. For size (2, 4, 6)
    // without rotation, P(1, 1, 1) is c + (1, 2, 3).
    auto P = [&](float x, float y, float z) { return c + q * Vector3(x * h.x, y * h.y, z * h.z); };
    Quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), slot, c);      // front
    Quad(P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), slot, c);  // back
    Quad(P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1), slot, c);      // top
    Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), slot, c);  // bottom
    Quad(P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), slot, c);      // right
    Quad(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), slot, c);  // left
}

void MeshBuilder::Cylinder(const Vector3& c, float r, float height, int segs, int slot, const Vector3& euler,
                           float topRadius) {
    const Quaternion q = Quat::Euler(euler);
    // A negative top radius means a straight cylinder; 0 makes a cone, whose top cap triangles
    // have no area and are dropped by Tri.
    const float rt = topRadius < 0.f ? r : topRadius;
    const Vector3 bottom = c + q * Vector3(0.f, -height * 0.5f, 0.f), top = c + q * Vector3(0.f, height * 0.5f, 0.f);
    for (int i = 0; i < segs; ++i) {
        const float a0 = static_cast<float>(i) / segs * 2.f * Mathf::PI;
        // The last segment ends at a full turn, not at angle 0 again, so the seam meets within
        // float rounding rather than bit for bit.
        const float a1 = static_cast<float>(i + 1) / segs * 2.f * Mathf::PI;
        const Vector3 d0 = q * Vector3(std::cos(a0), 0.f, std::sin(a0));
        const Vector3 d1 = q * Vector3(std::cos(a1), 0.f, std::sin(a1));
        Quad(bottom + d0 * r, bottom + d1 * r, top + d1 * rt, top + d0 * rt, slot, c);
        Tri(top, top + d0 * rt, top + d1 * rt, slot, c);
        Tri(bottom, bottom + d1 * r, bottom + d0 * r, slot, c);
    }
}

void MeshBuilder::Sphere(const Vector3& c, const Vector3& radii, int slot, int rings, int segs) {
    auto P = [&](int ring, int seg) {
        const float th = static_cast<float>(ring) / rings * Mathf::PI;
        const float ph = static_cast<float>(seg) / segs * 2.f * Mathf::PI;
        return c + Vector3(std::sin(th) * std::cos(ph) * radii.x, std::cos(th) * radii.y,
                           std::sin(th) * std::sin(ph) * radii.z);
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) {
            const Vector3 a = P(i, j), b = P(i, j + 1), cc = P(i + 1, j + 1), d = P(i + 1, j);
            // At a pole the whole ring falls on one point, so a single triangle takes the place of
            // a quad that would have a zero-area half. Two rings are the least that give a body.
            if (i == 0)
                Tri(a, cc, d, slot, c);
            else if (i == rings - 1)
                Tri(a, b, d, slot, c);
            else
                Quad(a, b, cc, d, slot, c);
        }
}

void MeshBuilder::Torus(const Vector3& c, float radius, float tube, int segs, int sides, int slot,
                        const Vector3& euler) {
    const Quaternion q = Quat::Euler(euler);
    auto P = [&](int i, int j) {
        const float u = static_cast<float>(i) / segs * 2.f * Mathf::PI;
        const float v = static_cast<float>(j) / sides * 2.f * Mathf::PI;
        const Vector3 ring(std::cos(u), std::sin(u), 0.f);
        // With radius 3 and tube 1, v = 0 lies 4 from the axis and half a turn later 2.
        return c + q * (ring * (radius + tube * std::cos(v)) + Vector3(0.f, 0.f, tube * std::sin(v)));
    };
    // Faces around the hole look towards the torus's own centre, so that point cannot tell inside
    // from outside. The middle of the tube, halfway along the segment, can: with 4 segments,
    // segment 0 uses 45 degrees.
    auto Centre = [&](int i) {
        const float u = (static_cast<float>(i) + 0.5f) / segs * 2.f * Mathf::PI;
        return c + q * (Vector3(std::cos(u), std::sin(u), 0.f) * radius);
    };
    for (int i = 0; i < segs; ++i)
        for (int j = 0; j < sides; ++j) Quad(P(i, j), P(i + 1, j), P(i + 1, j + 1), P(i, j + 1), slot, Centre(i));
}

void MeshBuilder::Loft(const std::vector<std::vector<Vector3>>& sections, int slot, int capSlot) {
    if (sections.size() < 2) return;
    // The first ring's size is used for all of them; the rings must not be empty, and a shorter
    // one would be read past its end.
    const size_t n = sections[0].size();
    Vector3 centre(0.f);
    size_t count = 0;
    for (const auto& s : sections)
        for (const Vector3& p : s) {
            centre += p;
            ++count;
        }
    centre /= static_cast<float>(count);
    for (size_t k = 0; k + 1 < sections.size(); ++k) {
        const auto& s0 = sections[k];
        const auto& s1 = sections[k + 1];
        // Each pair of rings has its own midpoint, since on a bent path the centre of the whole
        // skin may lie outside the tube.
        Vector3 mid(0.f);
        for (size_t i = 0; i < n; ++i) mid += s0[i] + s1[i];
        mid /= static_cast<float>(2 * n);
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            Quad(s0[i], s0[j], s1[j], s1[i], slot, mid);
        }
    }
    const int cs = capSlot < 0 ? slot : capSlot;
    for (const auto* cap : {&sections.front(), &sections.back()}) {
        Vector3 cc(0.f);
        for (const Vector3& p : *cap) cc += p;
        cc /= static_cast<float>(n);
        // Halfway from the cap towards the middle of the skin, so the cap turns away from the
        // body. The cap is a fan around the ring's mean point, which therefore has to see every
        // ring edge.
        const Vector3 inside = cc + (centre - cc) * 0.5f;
        for (size_t i = 0; i < n; ++i) Tri(cc, (*cap)[i], (*cap)[(i + 1) % n], cs, inside);
    }
}

void MeshBuilder::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, int slot) {
    const size_t s = std::min(static_cast<size_t>(std::max(0, slot)), slots_.size() - 1);
    slots_[s].push_back({{a, b, c}});
}

MeshPtr MeshBuilder::Build() {
    auto m = std::make_shared<Mesh>(name_);
    for (const auto& slot : slots_) {
        // An empty slot still gets a range with count 0, so submesh numbers stay equal to slot
        // numbers.
        Mesh::Submesh sm{static_cast<unsigned>(m->indices.size()), 0};
        for (const Tri3& t : slot)
            for (const Vertex& v : t.v) {
                // Each corner gets its own vertex, so both lists end up equally long, which is
                // what Mesh::Bind looks for before sharing corners.
                m->indices.push_back(static_cast<unsigned>(m->vertices.size()));
                m->vertices.push_back(v);
            }
        sm.count = static_cast<unsigned>(m->indices.size()) - sm.first;
        m->submeshes.push_back(sm);
    }
    m->RecomputeBounds();
    return m;
}

}  // namespace engine
