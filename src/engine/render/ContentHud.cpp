#include "engine/render/ContentHud.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/detail/ContentParts.h"

namespace engine {

namespace {

using content_parts::kWhite;
using content_parts::Tex;

// The details drawn in a dark blue that stands out on the orange buttons.
const content_parts::V4 kAccent(0.08f, 0.14f, 0.32f, 1.f);

auto Poly(std::vector<Vector2> p) {
    return [p = std::move(p)](float x, float y) { return Sdf::Polygon(x, y, p); };
}

// A keyboard's outline with two rows of keys and the four arrow keys.
Bitmap Keyboard() {
    Bitmap img(64, 64);
    img.Paint(kWhite, [](float x, float y) { return std::fabs(Sdf::RoundedBox(x, y, 32, 32, 28, 18, 4)) - 2.f; });
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 6; ++k) {
            const float cx = 12.f + 8.f * static_cast<float>(k), cy = 21.f + 8.f * static_cast<float>(row);
            img.Paint(kWhite, [cx, cy](float x, float y) { return Sdf::RoundedBox(x, y, cx, cy, 2.6f, 2.6f, 1.f); });
        }
    // The arrow keys: up above, left, down and right below.
    const float keys[4][2] = {{32.f, 37.f}, {24.f, 44.f}, {32.f, 44.f}, {40.f, 44.f}};
    for (const auto& k : keys) {
        const float cx = k[0], cy = k[1];
        img.Paint(kAccent,
                  [cx, cy](float x, float y) { return Sdf::RoundedBox(x, y, cx, cy, 3.f, 2.8f, 1.f); });
    }
    return img;
}

// A phone tipped to the right between two curved arrows.
Bitmap Tilt() {
    Bitmap img(64, 64);
    const float a = 20.f * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    auto turned = [c, s](float x, float y) {  // into the phone's own axes about the centre
        const float dx = x - 32.f, dy = y - 32.f;
        return Vector2(32.f + dx * c + dy * s, 32.f - dx * s + dy * c);
    };
    img.Paint(kWhite, [turned](float x, float y) {
        const Vector2 p = turned(x, y);
        return std::fabs(Sdf::RoundedBox(p.x, p.y, 32, 32, 10, 17, 3)) - 2.f;
    });
    img.Paint(kWhite, [turned](float x, float y) {
        const Vector2 p = turned(x, y);
        return Sdf::Circle(p.x, p.y, 32, 44, 1.8f);
    });
    // Arcs left and right of the phone, each ending in a head.
    img.Paint(kAccent, [](float x, float y) {
        const float d = std::fabs(Sdf::Circle(x, y, 32, 32, 27)) - 1.8f;
        const float ang = std::atan2(y - 32.f, x - 32.f) * Mathf::Rad2Deg;  // 0 right, 90 down
        const bool arc = (ang > -60.f && ang < -15.f) || (ang > 120.f && ang < 165.f);
        return arc ? d : 1.f;
    });
    img.Paint(kAccent, Poly({{52, 6}, {60, 16}, {48, 17}}));
    img.Paint(kAccent, Poly({{12, 58}, {4, 48}, {16, 47}}));
    return img;
}

Bitmap ArrowsLeftRight() {
    Bitmap img(64, 64);
    img.Paint(kWhite, Poly({{28, 16}, {4, 32}, {28, 48}}));
    img.Paint(kWhite, Poly({{36, 16}, {60, 32}, {36, 48}}));
    return img;
}

Bitmap Dot(bool ring) {
    Bitmap img(32, 32);
    img.Paint(kWhite, [ring](float x, float y) {
        const float d = Sdf::Circle(x, y, 16, 16, 14);
        return ring ? std::fabs(d) - 1.5f : d;
    });
    return img;
}

}  // namespace

void AddHudSprites(std::map<std::string, TexturePtr>& sprites) {
    sprites["keyboard"] = Tex("keyboard", Keyboard);
    sprites["tilt"] = Tex("tilt", Tilt);
    sprites["arrowsLR"] = Tex("arrowsLR", ArrowsLeftRight);
    sprites["dot"] = Tex("dot", [] { return Dot(false); });
    sprites["ring"] = Tex("ring", [] { return Dot(true); });
}

}  // namespace engine
