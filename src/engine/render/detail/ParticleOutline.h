#pragma once
// The outline spray puffs are drawn with, and its index list.
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GL.h"

namespace engine::detail {

// A particle's round puff fades to nothing at its circle; drawn as the
// octagon about that circle rather than the square, it leaves out a sixth
// of the square's pixels, all of them clear. Corners in units of the radius.
inline constexpr float kOctagonCorner = 1.0823922f;  // 1 / cos(22.5 degrees)
inline const std::array<Vector2, 8> kParticleOutline = [] {
    std::array<Vector2, 8> a{};
    for (size_t k = 0; k < a.size(); ++k) {
        const float angle = glm::radians(22.5f + 45.f * static_cast<float>(k));
        a[k] = Vector2(std::cos(angle), std::sin(angle)) * kOctagonCorner;
    }
    return a;
}();
inline constexpr size_t kParticleIndices = 18;  // six triangles fanned from the first corner

// Fills the bound element buffer with the octagons' triangles for
// `capacity` particles of kParticleOutline's corners each.
inline void UploadParticleIndices(size_t capacity) {
    std::vector<unsigned> idx;
    idx.reserve(capacity * kParticleIndices);
    for (size_t p = 0; p < capacity; ++p) {
        const auto base = static_cast<unsigned>(p * kParticleOutline.size());
        for (unsigned k = 1; k + 1 < kParticleOutline.size(); ++k) {
            idx.push_back(base);
            idx.push_back(base + k);
            idx.push_back(base + k + 1);
        }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(),
                 GL_STATIC_DRAW);
}

}  // namespace engine::detail
