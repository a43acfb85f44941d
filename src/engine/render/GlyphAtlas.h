#pragma once
// Glyph pictures of one font size packed into one texture, for text that
// changes from frame to frame (race clocks, speeds, counters): such a line
// is drawn as a quad per character from the atlas instead of being drawn
// into a texture of its own and uploaded every time it changes. A glyph is
// painted exactly as a line of that one character would be, so a line drawn
// from the atlas has the same pixels as the same line drawn whole. Used by
// TextRenderer; needs the font library started.
#include <cstddef>
#include <cstdint>

#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

class GlyphAtlas {
public:
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // in the atlas
        int left = 0;                   // columns of the picture left of the pen (a glyph reaching back)
        int advance = 0;                // pen step to the next glyph
    };
    static constexpr int kSize = 512;  // the atlas is kSize x kSize pixels

    // The glyph of a character in a font (fontKey names font and size),
    // painted into the atlas on first use; nullptr when it cannot be drawn
    // or the atlas is full.
    static const Glyph* Find(_TTF_Font* font, int fontKey, uint32_t codepoint, int lineHeight);
    static const Texture* texture();
    static size_t glyphCount();
    static void Clear();
};

}  // namespace engine
