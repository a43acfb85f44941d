#pragma once
// An RGBA8 picture in memory, top row first: procedural textures, read-back
// frames and screenshots.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int w, int h, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::vector<uint8_t>& data() { return data_; }
    const std::vector<uint8_t>& data() const { return data_; }

    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba c);
    // Blends colour c (alpha scaled by coverage 0..1) over the pixel.
    void Blend(int x, int y, const Vector4& c, float coverage = 1.f);

    // Paints every pixel where the signed distance (in pixels, negative
    // inside) is below zero, with one pixel of anti-aliasing.
    template <class Sdf>
    void Paint(const Vector4& color, Sdf&& sdf) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const float d = sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float cov = d <= -0.5f ? 1.f : (d >= 0.5f ? 0.f : 0.5f - d);
                if (cov > 0.f) Blend(x, y, color, cov);
            }
    }
    void FillRect(int x, int y, int w, int h, const Vector4& color);

    bool WritePng(const std::string& path) const;
    void FlipVertically();

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> data_;
};

// Signed-distance helpers for Bitmap::Paint (pixels, negative inside).
namespace Sdf {
float Circle(float x, float y, float cx, float cy, float r);
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius);
float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth);
float Polygon(float x, float y, const std::vector<Vector2>& pts);
}  // namespace Sdf

}  // namespace engine
