#include "engine/render/WaterGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rings lie at least kFineStep apart; out to kKnee metres the step grows
// with the radius (cells about as deep as they are wide), beyond it with the
// square of the radius, which keeps a band's height on screen about
// constant for a camera above the sea (a few pixels even near the horizon).
constexpr float kFineStep = 0.5f, kKnee = 10.f;
constexpr int kRingsPerBand = 8, kSegmentsPerSector = 8;
}  // namespace

WaterGrid::WaterGrid(float reach, int segments, float metresPerUnit) : mesh_(std::make_shared<Mesh>("WaterGrid")) {
    segments = std::max(kSegmentsPerSector, segments / kSegmentsPerSector * kSegmentsPerSector);
    const float turn = 2.f * Mathf::PI / static_cast<float>(segments);
    const float outer = reach * metresPerUnit;
    rings_.push_back(0.f);
    for (float r = 0.f; r < outer;) {
        const float step = std::max(kFineStep, r * turn * std::max(1.f, r / kKnee));
        r = std::min(outer, r + step);
        rings_.push_back(r);
    }
    for (float& r : rings_) r /= metresPerUnit;

    // Vertex (ring k > 0, segment s) at 1 + (k - 1) * segments + s; the centre is 0.
    std::vector<Vertex>& verts = mesh_->vertices;
    verts.push_back({{0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f}});
    for (size_t k = 1; k < rings_.size(); ++k)
        for (int s = 0; s < segments; ++s) {
            const float a = static_cast<float>(s) * turn;
            verts.push_back({{rings_[k] * std::cos(a), 0.f, rings_[k] * std::sin(a)}, {0.f, 1.f, 0.f}, {0.f, 0.f}});
        }
    auto at = [&](size_t k, int s) {
        return k == 0 ? 0u : static_cast<unsigned>(1 + (k - 1) * static_cast<size_t>(segments) + static_cast<size_t>(s % segments));
    };
    std::vector<unsigned>& idx = mesh_->indices;
    const size_t bands = rings_.size() - 1;
    for (size_t b0 = 0; b0 < bands; b0 += kRingsPerBand)
        for (int s0 = 0; s0 < segments; s0 += kSegmentsPerSector) {
            Block blk;
            blk.first = static_cast<unsigned>(idx.size());
            blk.lo = Vector2(1e9f);
            blk.hi = Vector2(-1e9f);
            for (size_t k = b0; k < std::min(bands, b0 + kRingsPerBand); ++k)
                for (int s = s0; s < s0 + kSegmentsPerSector; ++s) {
                    const unsigned a = at(k, s), b = at(k, s + 1), c = at(k + 1, s), d = at(k + 1, s + 1);
                    if (k > 0) idx.insert(idx.end(), {a, b, c});
                    idx.insert(idx.end(), {b, d, c});
                    for (unsigned v : {a, b, c, d}) {
                        const Vector3& p = verts[v].position;
                        blk.lo = glm::min(blk.lo, Vector2(p.x, p.z));
                        blk.hi = glm::max(blk.hi, Vector2(p.x, p.z));
                    }
                }
            blk.count = static_cast<unsigned>(idx.size()) - blk.first;
            blocks_.push_back(blk);
        }
    mesh_->submeshes.push_back({0, static_cast<unsigned>(idx.size())});
    mesh_->RecomputeBounds();
}

}  // namespace engine
