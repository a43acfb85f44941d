#pragma once
// Text for all eight languages with SDL2_ttf (HarfBuzz shaping): Noto Sans
// for Latin, Noto Sans Devanagari for Hindi, Noto Sans CJK for Chinese and
// Japanese. A string is cut into runs, each drawn with the first font that
// has its glyphs, so mixed strings ("Level 3 / स्तर 3") come out whole.
// Fonts are found through fontconfig (or the Debian paths); a missing font
// gives one log line and the nearest available font stands in.
// Works without a window (measuring); drawing needs a GL context.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct TextSize {
    int width = 0;
    int height = 0;
};

class TextRenderer {
public:
    enum class Face { Latin = 0, Devanagari = 1, ChineseCjk = 2, JapaneseCjk = 3 };
    struct Run {
        std::string text;
        Face face;
    };

    // Opens the font library and finds the font files; false when no font
    // at all can be found (then measuring falls back to an estimate).
    static bool Init();
    static void Shutdown();
    static bool ready();

    // Size in pixels of one line of text at a pixel size.
    static TextSize Measure(std::string_view utf8, float pixelSize);
    // The line as a white picture (tint it when drawing), cached.
    static TexturePtr Render(std::string_view utf8, float pixelSize);
    // Draws a line with its top-left corner at (x, y), through Draw2D. A line
    // drawn before keeps its own cached picture; a new Latin line with
    // figures in it (a clock, a speed) is drawn glyph by glyph from the glyph
    // atlas when that gives the same pixels.
    static void Draw(std::string_view utf8, float x, float y, float pixelSize, const Vector4& color);
    // A line over its outline (eight copies of it `distance` pixels around
    // it) or its shadow (one copy `distance` down and right), in
    // `effectColor`. A line drawn from its own picture is drawn with its
    // effect as one picture of both, blended beforehand and cached: one quad
    // instead of nine for the rasteriser to fill.
    static void DrawWithEffect(std::string_view utf8, float x, float y, float pixelSize, const Vector4& color,
                               const Vector4& effectColor, float distance, bool outline);
    // The atlas way alone; false (nothing drawn) for a line it cannot draw
    // exactly: characters outside printable ASCII or shaped other than by
    // the font's advances and kerning.
    static bool DrawFromAtlas(std::string_view utf8, float x, float y, float pixelSize, const Vector4& color);

    // How the string is cut into font runs.
    static std::vector<Run> Itemize(std::string_view utf8);
    // Characters of the string that no available font can show.
    static int MissingGlyphs(std::string_view utf8);
    static std::string FontFile(Face face);
    static int FontIndex(Face face);  // face inside a font collection
    // Han characters are drawn with the Japanese or the Chinese forms; set
    // from the chosen language (strings with kana always use Japanese).
    static void PreferJapanese(bool japanese);
    // Asks for another font family for a face (takes effect at the next
    // Init; Shutdown first). Empty restores the default family.
    static void OverrideFamily(Face face, const std::string& family);

    // Installs Measure as the UI text measurer (engine::Text::SetMeasurer).
    static void InstallUiMeasurer();
    static size_t cacheSize();
};

}  // namespace engine
