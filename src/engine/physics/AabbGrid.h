#pragma once
// A uniform grid over the ground plane (x, z) of boxes that do not move:
// the course's colliders. A short ray asks only the few cells under it
// instead of walking a tree of every object in the scene.
//
// Boxes that cover too many cells are kept in a list asked by every query.
// Queries report each box at most once; a segment whose cells would be too
// many answers false and reports nothing, so the caller can ask elsewhere.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class AabbGrid {
public:
    struct Box {
        Vector3 lo, hi;
        int id;
    };

    // Rebuilds from scratch. `cellSize` is a first choice: it grows when the
    // boxes spread too wide for `maxCellsPerSide`.
    void Build(const std::vector<Box>& boxes, float cellSize = 16.f, int maxCellsPerSide = 256);
    void Clear();
    bool empty() const { return boxes_.empty(); }

    // Calls visit(id) for every box whose bounds the segment from `a` to `b`
    // may cross (a box test on the segment's bounds, then a slab test).
    // Returns false without visiting anything when the segment spans more
    // than `maxCells` cells.
    template <class Visit>
    bool Segment(const Vector3& a, const Vector3& b, int maxCells, Visit&& visit);
    // Whether any box overlaps the box from `lo` to `hi`; empty when the box
    // spans more than `maxCells` cells.
    std::optional<bool> AnyOverlap(const Vector3& lo, const Vector3& hi, int maxCells);
    // Appends every box overlapping the box from `lo` to `hi` (each once);
    // false, appending nothing, when the box spans more than `maxCells` cells.
    bool CollectOverlaps(const Vector3& lo, const Vector3& hi, int maxCells, std::vector<Box>& out);

    float cellSize() const { return cell_; }

private:
    static bool SegmentHitsBox(const Vector3& a, const Vector3& inv, const Vector3& d, const Box& box);
    // Calls f(box) for each box whose bounds overlap lo..hi (the wide ones
    // first, then those of the cells under it) until f returns false; once
    // each when kOnce, else a box over several cells may come again. False,
    // calling nothing, when the box spans more than maxCells cells.
    template <bool kOnce, class F>
    bool Overlapping(const Vector3& lo, const Vector3& hi, int maxCells, F&& f);
    // Cell columns and rows under a box, one past the grid on either side at most.
    struct Span {
        int x0, x1, z0, z1;
        int64_t count() const { return static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1); }
    };
    int CellX(float x) const {
        const float c = (x - origin_.x) * invCell_;
        // From -1 up, truncating c + 1 floors c; NaN lands on -1.
        return !(c >= -1.f) ? -1 : c >= static_cast<float>(nx_) ? nx_ : static_cast<int>(c + 1.f) - 1;
    }
    int CellZ(float z) const {
        const float c = (z - origin_.y) * invCell_;
        return !(c >= -1.f) ? -1 : c >= static_cast<float>(nz_) ? nz_ : static_cast<int>(c + 1.f) - 1;
    }
    size_t CellIndex(int x, int z) const {
        return static_cast<size_t>(z) * static_cast<size_t>(nx_) + static_cast<size_t>(x);
    }
    Span Cells(const Vector3& lo, const Vector3& hi) const {
        return {CellX(lo.x), CellX(hi.x), CellZ(lo.z), CellZ(hi.z)};
    }

    std::vector<Box> boxes_;
    std::vector<int> everywhere_;  // indices into boxes_
    std::vector<int> offsets_;     // per cell: first index into items_, then the end
    std::vector<int> items_;
    std::vector<uint32_t> seen_;  // per box: the query that last reported it
    uint32_t query_ = 0;
    Vector2 origin_{0.f};
    float cell_ = 16.f, invCell_ = 1.f / 16.f;
    int nx_ = 0, nz_ = 0;
};

template <bool kOnce, class F>
bool AabbGrid::Overlapping(const Vector3& lo, const Vector3& hi, int maxCells, F&& f) {
    if (boxes_.empty()) return true;
    const Span s = Cells(lo, hi);
    if (s.count() > maxCells) return false;
    if (kOnce && ++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        query_ = 1;
    }
    // False once f asks to stop.
    auto consider = [&](int i) {
        if constexpr (kOnce) {
            if (seen_[static_cast<size_t>(i)] == query_) return true;
            seen_[static_cast<size_t>(i)] = query_;
        }
        const Box& box = boxes_[static_cast<size_t>(i)];
        return !Math3::BoundsOverlap(box.lo, box.hi, lo, hi) || f(box);
    };
    for (int i : everywhere_)
        if (!consider(i)) return true;
    for (int z = std::max(s.z0, 0); z <= std::min(s.z1, nz_ - 1); ++z)
        for (int x = std::max(s.x0, 0); x <= std::min(s.x1, nx_ - 1); ++x) {
            const size_t c = CellIndex(x, z);
            for (int k = offsets_[c]; k < offsets_[c + 1]; ++k)
                if (!consider(items_[static_cast<size_t>(k)])) return true;
        }
    return true;
}

template <class Visit>
bool AabbGrid::Segment(const Vector3& a, const Vector3& b, int maxCells, Visit&& visit) {
    const Vector3 d = b - a;
    const Vector3 inv{d.x != 0.f ? 1.f / d.x : 0.f, d.y != 0.f ? 1.f / d.y : 0.f, d.z != 0.f ? 1.f / d.z : 0.f};
    return Overlapping<true>(glm::min(a, b), glm::max(a, b), maxCells, [&](const Box& box) {
        if (SegmentHitsBox(a, inv, d, box)) visit(box.id);
        return true;
    });
}

}  // namespace engine
