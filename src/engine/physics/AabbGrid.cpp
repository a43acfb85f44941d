/*
 * Sorts unmoving boxes into square cells on the x/z plane, so a query looks only at the cells
 * under it. Build copies the boxes, picks a cell size and packs box indices cell by cell into
 * items_, with offsets_ marking each cell's start. The queries walk that index through
 * Overlapping, so a changed set of boxes needs a new Build.
 */
#include "engine/physics/AabbGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AabbGrid::Clear() {
    boxes_.clear();
    everywhere_.clear();
    offsets_.clear();
    items_.clear();
    seen_.clear();
    nx_ = nz_ = 0;
}

void AabbGrid::Build(const std::vector<Box>& boxes, float cellSize, int maxCellsPerSide) {
    Clear();
    boxes_ = boxes;
    seen_.assign(boxes_.size(), 0u);
    // Overlapping raises query_ before comparing, so a 0 in seen_ means not yet reported.
    query_ = 0;
    if (boxes_.empty()) return;
    Vector2 lo{boxes_[0].lo.x, boxes_[0].lo.z}, hi{boxes_[0].hi.x, boxes_[0].hi.z};
    for (const Box& b : boxes_) {
        lo = glm::min(lo, Vector2(b.lo.x, b.lo.z));
        hi = glm::max(hi, Vector2(b.hi.x, b.hi.z));
    }
    const float side = std::max(hi.x - lo.x, hi.y - lo.y);
    maxCellsPerSide = std::max(maxCellsPerSide, 1);
    // Boxes spread over 8192 units at 256 cells per side get 32-unit cells, not 16; the far edge
    // then falls in column 256, hence the + 1 in the clamps.
    cell_ = std::max({cellSize, side / static_cast<float>(maxCellsPerSide), 1e-3f});
    origin_ = lo;
    invCell_ = 1.f / cell_;
    nx_ = std::clamp(static_cast<int>(std::floor((hi.x - lo.x) / cell_)) + 1, 1, maxCellsPerSide + 1);
    nz_ = std::clamp(static_cast<int>(std::floor((hi.y - lo.y) / cell_)) + 1, 1, maxCellsPerSide + 1);

    // A box over more than a few dozen cells is cheaper to ask every time.
    constexpr int64_t kWide = 64;
    const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(nz_);
    std::vector<int> counts(cells + 1, 0);
    auto span = [&](const Box& b, int& x0, int& x1, int& z0, int& z1) {
        x0 = std::max(CellX(b.lo.x), 0);
        x1 = std::min(CellX(b.hi.x), nx_ - 1);
        z0 = std::max(CellZ(b.lo.z), 0);
        z1 = std::min(CellZ(b.hi.z), nz_ - 1);
        return static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1);
    };
    std::vector<char> wide(boxes_.size(), 0);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        int x0, x1, z0, z1;
        if (span(boxes_[i], x0, x1, z0, z1) > kWide) {
            wide[i] = 1;
            everywhere_.push_back(static_cast<int>(i));
            continue;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++counts[CellIndex(x, z)];
    }
    offsets_.assign(cells + 1, 0);
    // Counts 2, 0, 3 give offsets 0, 2, 2, 5.
    for (size_t c = 0; c < cells; ++c) offsets_[c + 1] = offsets_[c] + counts[c];
    items_.assign(static_cast<size_t>(offsets_[cells]), 0);
    // Next free slot per cell; this pass must skip the same boxes and use the same spans as the
    // count, or writes would spill into the next cell.
    std::vector<int> fill(offsets_.begin(), offsets_.end() - 1);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (wide[i]) continue;
        int x0, x1, z0, z1;
        span(boxes_[i], x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) items_[static_cast<size_t>(fill[CellIndex(x, z)]++)] = static_cast<int>(i);
    }
}

std::optional<bool> AabbGrid::AnyOverlap(const Vector3& lo, const Vector3& hi, int maxCells) {
    bool found = false;
    // Repeats do no harm when the first overlap ends the walk, so seen_ is left alone.
    const bool asked = Overlapping<false>(lo, hi, maxCells, [&](const Box&) {
        found = true;
        return false;  // one is enough
    });
    if (!asked) return std::nullopt;
    return found;
}

bool AabbGrid::CollectOverlaps(const Vector3& lo, const Vector3& hi, int maxCells, std::vector<Box>& out) {
    return Overlapping<true>(lo, hi, maxCells, [&](const Box& b) {
        out.push_back(b);
        return true;
    });
}

bool AabbGrid::SegmentHitsBox(const Vector3& a, const Vector3& inv, const Vector3& d, const Box& box) {
    float t0 = 0.f, t1 = 1.f;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to these faces has no crossing times (inv is 0), so its start
        // decides.
        if (d[i] == 0.f) {
            if (a[i] < box.lo[i] || a[i] > box.hi[i]) return false;
            continue;
        }
        float near = (box.lo[i] - a[i]) * inv[i], far = (box.hi[i] - a[i]) * inv[i];
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        // The t ranges of the three axes must share a value; touching counts as a hit.
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace engine
