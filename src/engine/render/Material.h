#pragma once
// What a material slot of a mesh looks like: a colour, an optional texture
// (shifted by textureOffset, in texture widths; a repeating texture scrolls),
// and whether it glows (emission ignores the light).
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Material {
    Vector4 color{1.f, 1.f, 1.f, 1.f};
    TexturePtr texture;
    Vector2 textureOffset{0.f, 0.f};
    float emission = 0.f;   // 0 lit, 1 unlit full colour
    float specular = 0.2f;  // strength of the sun's highlight
};

// Colours from 0..255 components.
inline Vector4 Rgb255(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
}

}  // namespace engine
