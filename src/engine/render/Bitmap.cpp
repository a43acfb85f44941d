/*
 * Stores four bytes per pixel, row after row, so pixel (x, y) starts at byte (y * width + x) * 4;
 * At, Set and Blend share that formula and the same bounds check. FillRect and the header's Paint
 * template both draw through Blend. The Sdf functions give Paint its distances, negative inside a
 * shape and positive outside.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

// Negative sizes become 0 and give an empty buffer; the size_t product keeps large pictures from
// overflowing int.
Bitmap::Bitmap(int w, int h, Rgba fill) : width_(std::max(0, w)), height_(std::max(0, h)) {
    data_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    for (size_t i = 0; i < data_.size(); i += 4) {
        data_[i] = fill.r;
        data_[i + 1] = fill.g;
        data_[i + 2] = fill.b;
        data_[i + 3] = fill.a;
    }
}

Rgba Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {data_[i], data_[i + 1], data_[i + 2], data_[i + 3]};
}

void Bitmap::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    data_[i] = c.r;
    data_[i + 1] = c.g;
    data_[i + 2] = c.b;
    data_[i + 3] = c.a;
}

// Source-over with straight alpha, hence the division by the resulting alpha, skipped when that is
// 0. Half-transparent white over opaque black: sa 0.5, da 1, oa 1, so each colour channel becomes
// 127.5, rounded to 128.
void Bitmap::Blend(int x, int y, const Vector4& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    const float sa = std::clamp(c.a * coverage, 0.f, 1.f);
    const float da = data_[i + 3] / 255.f;
    const float oa = sa + da * (1.f - sa);
    auto mix = [&](int k, float s) {
        const float d = data_[i + k] / 255.f;
        const float o = oa > 0.f ? (s * sa + d * da * (1.f - sa)) / oa : 0.f;
        data_[i + k] = static_cast<uint8_t>(std::lround(std::clamp(o, 0.f, 1.f) * 255.f));
    };
    mix(0, c.r);
    mix(1, c.g);
    mix(2, c.b);
    data_[i + 3] = static_cast<uint8_t>(std::lround(oa * 255.f));
}

void Bitmap::FillRect(int x, int y, int w, int h, const Vector4& color) {
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) Blend(xx, yy, color);
}

bool Bitmap::WritePng(const std::string& path) const {
    if (empty()) return false;
    return stbi_write_png(path.c_str(), width_, height_, 4, data_.data(), width_ * 4) != 0;
}

void Bitmap::FlipVertically() {
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(data_.begin() + static_cast<long>(y * row), data_.begin() + static_cast<long>((y + 1) * row),
                         data_.begin() + static_cast<long>((height_ - 1 - y) * row));
}

namespace Sdf {
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// hw and hh are half sizes that include the rounding. With hw 10, hh 10 and radius 3, a point 10
// right of the centre has qx 3 and outside 3, so the result is 0: on the edge.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::fabs(x - cx) - hw + radius;
    const float qy = std::fabs(y - cy) - hh + radius;
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// t is clamped to the segment's ends, which rounds the caps; a segment of zero length keeps t at 0
// and acts as a circle.
float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0.f ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// Keeps the smallest squared edge distance and takes one root at the end. Fewer than three points
// give a large positive distance, so Paint draws nothing.
float Polygon(float x, float y, const std::vector<Vector2>& v) {
    if (v.size() < 3) return 1e9f;
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i];
        const Vector2 w(x - v[i].x, y - v[i].y);
        const float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.f, 1.f);
        const Vector2 b = w - e * t;
        d = std::min(d, glm::dot(b, b));
        // Only edges that straddle y reach the division, so its divisor is not 0. Each crossing
        // flips the side.
        if (((v[i].y > y) != (v[j].y > y)) && (x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
            inside = !inside;
    }
    return (inside ? -1.f : 1.f) * std::sqrt(d);
}
}  // namespace Sdf

}  // namespace engine
