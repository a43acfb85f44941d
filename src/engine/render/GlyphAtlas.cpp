/*
 * Finds glyphs in a cache, or paints them with SDL_ttf into a bitmap packed in rows and uploaded
 * as one texture. Cache, bitmap, texture and packing position share one State, which Clear resets
 * as a whole. Failed characters are remembered and not tried again until then.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {

using Glyph = GlyphAtlas::Glyph;

struct State {
    std::unique_ptr<Texture> texture;
    Bitmap pixels;
    std::unordered_map<uint64_t, Glyph> glyphs;  // (font, character)
    std::unordered_map<uint64_t, bool> missing;
    int shelfX = 0, shelfY = 0, shelfH = 0;  // packing: rows of glyphs
    bool full = false;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

const GlyphAtlas::Glyph* GlyphAtlas::Find(_TTF_Font* font, int fontKey, uint32_t cp, int lineHeight) {
    State& s = S();
    // Font key in the high half, character in the low: font 3 with character 0x41 gives
    // 0x300000041.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(fontKey)) << 32) | cp;
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return &it->second;
    // Tested after the lookup, so a full atlas still serves the glyphs it holds.
    if (s.full || !font || s.missing.count(key)) return nullptr;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(font, cp) || TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        s.missing[key] = true;
        return nullptr;
    }
    // The character alone as a line, the way a whole line is painted.
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = surf ? SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (surf) SDL_FreeSurface(surf);
    if (!rgba) {
        s.missing[key] = true;
        return nullptr;
    }
    const int w = rgba->w, h = std::max(1, lineHeight);
    // With 12 columns left, a 20 wide glyph starts a new row; after a row 30 high at y = 0, that
    // is y = 31, leaving a one pixel gap.
    if (s.shelfX + w > kSize) {
        s.shelfX = 0;
        s.shelfY += s.shelfH + 1;
        s.shelfH = 0;
    }
    if (w > kSize || s.shelfY + h > kSize) {
        s.full = true;
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    if (!s.texture) s.pixels = Bitmap(kSize, kSize, Rgba{255, 255, 255, 0});
    Glyph g;
    g.x = s.shelfX;
    g.y = s.shelfY;
    g.w = w;
    g.h = h;
    g.left = std::max(0, -minx);
    g.advance = advance;
    SDL_LockSurface(rgba);
    for (int yy = 0; yy < std::min(h, rgba->h); ++yy) {
        // Rows are stepped by pitch, as SDL may pad them.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + yy * rgba->pitch;
        for (int xx = 0; xx < w; ++xx)
            if (const uint8_t a = row[xx * 4 + 3]) s.pixels.Set(g.x + xx, g.y + yy, Rgba{255, 255, 255, a});
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    s.shelfX += w + 1;
    s.shelfH = std::max(s.shelfH, h);
    if (!s.texture)
        s.texture = std::make_unique<Texture>("glyphs", s.pixels, false);
    else
        s.texture->SetImage(s.pixels);
    // Map entries keep their address when the map grows, so the pointer holds until Clear.
    return &s.glyphs.emplace(key, g).first->second;
}

const Texture* GlyphAtlas::texture() { return S().texture.get(); }

size_t GlyphAtlas::glyphCount() { return S().glyphs.size(); }

void GlyphAtlas::Clear() { S() = State{}; }

}  // namespace engine
