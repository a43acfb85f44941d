#include "engine/render/Loft.h"

#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-10f;

Vector3 Centroid(const Loft::Ring& r) {
    Vector3 c(0.f);
    for (const Vector3& p : r) c += p;
    return r.empty() ? c : c / static_cast<float>(r.size());
}

// The ring's area vector (Newell): its length is twice the area, its
// direction the side the ring winds counter-clockwise about.
Vector3 AreaNormal(const Loft::Ring& r) {
    Vector3 n(0.f);
    for (size_t i = 0; i < r.size(); ++i) {
        const Vector3& a = r[i];
        const Vector3& b = r[(i + 1) % r.size()];
        n += glm::cross(a, b);
    }
    return n;
}

bool Degenerate(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 n = glm::cross(b - a, c - a);
    return glm::dot(n, n) < kTiny;
}

}  // namespace

int Loft::Build(MeshBuilder& b, const std::vector<Ring>& s, const Options& o) {
    const size_t rings = s.size();
    if (rings < 2 || s[0].size() < 3) return 0;
    const size_t n = s[0].size();
    for (const Ring& r : s)
        if (r.size() != n) return 0;

    // Which way the rings wind against the path: the skin's faces look out.
    float winding = 0.f;
    for (size_t k = 0; k < rings; ++k) {
        const size_t k0 = k + 1 < rings ? k : k - 1;
        winding += glm::dot(AreaNormal(s[k]), Centroid(s[k0 + 1]) - Centroid(s[k0]));
    }
    const float out = winding < 0.f ? -1.f : 1.f;

    auto P = [&](size_t k, size_t i) -> const Vector3& { return s[k][i % n]; };
    // Each band's quad normal (area weighted, through the diagonals).
    std::vector<Vector3> face((rings - 1) * n);
    for (size_t k = 0; k + 1 < rings; ++k)
        for (size_t e = 0; e < n; ++e)
            face[k * n + e] = out * glm::cross(P(k + 1, e + 1) - P(k, e), P(k + 1, e) - P(k, e + 1));
    auto crease = [&](size_t i) { return i < o.creases.size() && o.creases[i]; };
    auto slotOf = [&](size_t e) { return e < o.bandSlots.size() ? o.bandSlots[e] : o.slot; };
    // The normal of ring point i of section k, as seen from band e (e is i or i - 1).
    auto normal = [&](size_t k, size_t i, size_t e, const Vector3& flat) {
        Vector3 sum(0.f);
        const size_t before = (i + n - 1) % n;
        for (size_t kk = k == 0 ? 0 : k - 1; kk <= k && kk + 1 < rings; ++kk)
            for (size_t ee : {before, i % n})
                if (ee == e || !crease(i % n)) sum += face[kk * n + ee];
        const float len = glm::length(sum);
        if (len < 1e-6f) return flat;
        const Vector3 nn = sum / len;
        return glm::dot(nn, flat) > 0.05f ? nn : flat;  // never against the face
    };

    int added = 0;
    auto tri = [&](const Vector3 (&p)[3], const size_t (&k)[3], const size_t (&i)[3], size_t e, int slot) {
        if (Degenerate(p[0], p[1], p[2])) return;
        const Vector3 flat = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        Vertex v[3];
        for (int c = 0; c < 3; ++c)
            v[c] = {p[c], normal(k[c], i[c], e, flat),
                    {static_cast<float>(i[c]) / static_cast<float>(n), static_cast<float>(k[c]) / static_cast<float>(rings - 1)}};
        b.Triangle(v[0], v[1], v[2], slot);
        ++added;
    };
    for (size_t k = 0; k + 1 < rings; ++k)
        for (size_t e = 0; e < n; ++e) {
            const int slot = slotOf(e);
            // a (k, e), b (k, e + 1), c (k + 1, e + 1), d (k + 1, e); outward order a b c, a c d.
            const size_t ka = k, kb = k, kc = k + 1, kd = k + 1, ia = e, ib = e + 1, ic = e + 1, id = e;
            if (out > 0.f) {
                tri({P(ka, ia), P(kb, ib), P(kc, ic)}, {ka, kb, kc}, {ia, ib, ic}, e, slot);
                tri({P(ka, ia), P(kc, ic), P(kd, id)}, {ka, kc, kd}, {ia, ic, id}, e, slot);
            } else {
                tri({P(ka, ia), P(kc, ic), P(kb, ib)}, {ka, kc, kb}, {ia, ic, ib}, e, slot);
                tri({P(ka, ia), P(kd, id), P(kc, ic)}, {ka, kd, kc}, {ia, id, ic}, e, slot);
            }
        }

    // Flat caps, fanned from the ring's centre; skipped where the ring has no area.
    const struct {
        size_t k;
        int slot;
        float away;  // the cap looks back along the path at the start, on along it at the end
    } caps[2] = {{0, o.startCap, -1.f}, {rings - 1, o.endCap, 1.f}};
    for (const auto& [k, slot, away] : caps) {
        if (slot < 0) continue;
        const Vector3 area = AreaNormal(s[k]);
        if (glm::dot(area, area) < 1e-8f) continue;
        const Vector3 facing = glm::normalize(area) * (away * out);
        const Vector3 c = Centroid(s[k]);
        for (size_t i = 0; i < n; ++i) {
            Vector3 p1 = P(k, i), p2 = P(k, i + 1);
            if (Degenerate(c, p1, p2)) continue;
            if (glm::dot(glm::cross(p1 - c, p2 - c), facing) < 0.f) std::swap(p1, p2);
            b.Triangle({c, facing, {0.5f, 0.5f}}, {p1, facing, {0.f, 0.f}}, {p2, facing, {1.f, 0.f}}, slot);
            ++added;
        }
    }
    return added;
}

Loft::Ring Loft::RoundedRect(const Vector3& centre, const Vector3& u, const Vector3& v, float halfU, float halfV,
                             float radius, int cornerSegments) {
    const float r = std::max(0.f, std::min(radius, std::min(halfU, halfV)));
    const int segs = std::max(1, cornerSegments);
    // Corner centres in winding order from the bottom right, each arc a quarter turn.
    const float cu = halfU - r, cv = halfV - r;
    const float corners[4][2] = {{cu, -cv}, {cu, cv}, {-cu, cv}, {-cu, -cv}};
    Ring ring;
    for (int c = 0; c < 4; ++c) {
        const float start = -0.5f * Mathf::PI + static_cast<float>(c) * 0.5f * Mathf::PI;
        for (int j = 0; j <= segs; ++j) {
            if (r <= 0.f && j > 0) break;  // a sharp corner is one point
            const float a = start + 0.5f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segs);
            ring.push_back(centre + u * (corners[c][0] + r * std::cos(a)) + v * (corners[c][1] + r * std::sin(a)));
        }
    }
    return ring;
}

}  // namespace engine
