/*
 * Measures and draws single lines of text with SDL_ttf, using font files found through fontconfig.
 * Itemize cuts a line into runs of one font each; Measure adds up their widths and Render paints
 * them into one white picture, which gets its colour when drawn. Draw chooses between that picture
 * and the glyph atlas, and DrawWithEffect blends outlines or shadows into pictures with a cache of
 * their own. All of it shares the state behind S(), which Init fills on first use and Shutdown
 * empties of fonts and pictures.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The tables below are indexed by the integer value of Face, so their order has to match that
// enum.
constexpr int kFaces = 4;

struct FontSource {
    std::string path;
    int index = 0;
};

// Pictures by key, the least recently used dropped past `limit`.
class PictureCache {
public:
    explicit PictureCache(size_t limit) : limit_(limit) {}
    bool Has(const std::string& key) const { return entries_.count(key) != 0; }
    size_t size() const { return entries_.size(); }
    // The picture under `key` (now the most recent), or null.
    TexturePtr Find(const std::string& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        // Splicing moves the list node without invalidating iterators, so the entry's stored `age`
        // stays right.
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return it->second.texture;
    }
    // The key must not be in the cache yet: emplace would keep the old entry while the list gained
    // the key a second time. Callers look with Find first.
    void Add(const std::string& key, TexturePtr texture) {
        ages_.push_front(key);
        entries_.emplace(key, Entry{std::move(texture), ages_.begin()});
        while (entries_.size() > limit_) {
            // The map entry goes first because the key passed to erase lives in the list node
            // removed next. A picture that a caller still holds outlives its entry, as ownership
            // is shared.
            entries_.erase(ages_.back());
            ages_.pop_back();
        }
    }
    void Clear() {
        entries_.clear();
        ages_.clear();
    }

private:
    struct Entry {
        TexturePtr texture;
        std::list<std::string>::iterator age;
    };
    size_t limit_;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> ages_;  // most recent first
};

struct State {
    bool ready = false;
    // Makes a failed Init final until Shutdown, so that text calls do not search for fonts every
    // frame.
    bool tried = false;
    FontSource files[kFaces];
    // Holds null for a font that did not open, so each face and size is tried once.
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (face, size)
    bool preferJapanese = false;
    PictureCache cache{384};
    std::string familyOverride[kFaces];
    std::unordered_map<std::string, TextSize> measured;  // (size, string)
    std::string measureKey;
    // Lines blended with their outline or shadow: (size, distance, kind, colours, string).
    PictureCache layered{256};
};
State& S() {
    static State s;
    return s;
}
constexpr size_t kMeasureLimit = 4096;  // sizes kept; all dropped when full

const char* kFamilies[kFaces] = {"Noto Sans", "Noto Sans Devanagari", "Noto Sans CJK SC", "Noto Sans CJK JP"};
const char* kFallbackPaths[kFaces] = {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                      "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
// Both CJK rows name the same collection file and are told apart by the face's index in it: 2 for
// SC, 0 for JP.
const int kFallbackIndex[kFaces] = {0, 0, 2, 0};
const char* kScripts[kFaces] = {"Latn", "Deva", "Hani", "Hani"};

// fontconfig's best match for a family; empty when its family differs.
FontSource Match(const char* family, std::string& nearest) {
    FontSource out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    // fontconfig expects both substitutions to have been applied to a pattern before it is
    // matched.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    if (m) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        int index = 0;
        if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(m, FC_INDEX, 0, &index);
            // fontconfig answers with its closest font even when the family is not installed, so
            // the name has to be compared. A different family's file goes to `nearest`, for Init
            // to use as a substitute.
            if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch &&
                std::string(reinterpret_cast<char*>(fam)) == family) {
                // The strings belong to the matched pattern and have to be copied before it is
                // destroyed below.
                out.path = reinterpret_cast<char*>(file);
                out.index = index;
            } else {
                nearest = reinterpret_cast<char*>(file);
            }
        }
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return out;
}

// Opens a face at a pixel size once and keeps it; State owns the font until Shutdown closes it.
// Returns null when the face has no file or the file does not open.
TTF_Font* Font(int face, int size) {
    State& s = S();
    auto key = std::make_pair(face, size);
    auto it = s.fonts.find(key);
    if (it != s.fonts.end()) return it->second;
    const FontSource& f = s.files[face];
    TTF_Font* font = f.path.empty() ? nullptr : TTF_OpenFontIndex(f.path.c_str(), size, f.index);
    if (font) {
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        // The script tells the shaper which rules to apply; Devanagari needs its own for conjuncts
        // and reordered vowel signs.
        TTF_SetFontScriptName(font, kScripts[face]);
    }
    s.fonts.emplace(key, font);
    return font;
}

// Rounds to whole pixels, at least 1: 17.5 becomes 18 and 0.3 becomes 1. Sizes that round alike
// share fonts and cached pictures.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// Decodes one UTF-8 character; advances i. Bad bytes read as U+FFFD.
uint32_t Next(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE6 shifted right by 4 is 14, so three bytes. E6
    // 97 A5 then yields 6, 0x197 and at last 0x65E5. A stray byte or a sequence cut off by the end
    // advances by one, so callers' loops end.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(len);
    return cp;
}

bool IsDevanagari(uint32_t c) {
    return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF);
}
// Kept apart from the other CJK ranges because kana shows that a line is Japanese, while Han
// characters alone do not.
bool IsKana(uint32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
bool IsCjk(uint32_t c) {
    return IsKana(c) || (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
// Spaces, digits and ASCII punctuation belong to whichever run they are in.
bool IsNeutral(uint32_t c) { return c < 0x80 && !std::isalpha(static_cast<int>(c)); }
// Joiners and combining marks stay with the character before them.
bool IsJoining(uint32_t c) { return c == 0x200C || c == 0x200D || (c >= 0x0300 && c <= 0x036F); }

// Which characters a font file covers does not depend on the size, so one fixed size answers for
// all of them.
bool Has(int face, uint32_t cp) {
    TTF_Font* f = Font(face, 16);
    return f && TTF_GlyphIsProvided32(f, cp);
}

void Append(std::string& out, std::string_view s, size_t from, size_t to) { out.append(s.substr(from, to - from)); }

}  // namespace

bool TextRenderer::Init() {
    State& s = S();
    if (s.ready) return true;
    if (s.tried) return false;
    s.tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("the font library does not start: {}", TTF_GetError());
        return false;
    }
    FcInit();
    std::string firstFound;
    for (int f = 0; f < kFaces; ++f) {
        std::string nearest;
        const bool overridden = !s.familyOverride[f].empty();
        const std::string family = overridden ? s.familyOverride[f] : kFamilies[f];
        FontSource file = Match(family.c_str(), nearest);
        // The fixed paths stand in for the built-in families alone; a missing override goes on to
        // fontconfig's nearest font.
        if (file.path.empty() && !overridden && std::filesystem::exists(kFallbackPaths[f]))
            file = {kFallbackPaths[f], kFallbackIndex[f]};
        if (file.path.empty()) {
            // Without a nearest font the face borrows the first file found for an earlier one, so
            // a single usable font is enough to be ready.
            file.path = !nearest.empty() ? nearest : firstFound;
            Log::Warning("font \"{}\" not found; using {} instead", family,
                         file.path.empty() ? std::string("nothing") : file.path);
        }
        if (firstFound.empty() && !file.path.empty()) firstFound = file.path;
        s.files[f] = file;
    }
    // The CJK collection: pick the Chinese and Japanese faces by index when
    // fontconfig named the same file for both.
    s.ready = !firstFound.empty();
    if (!s.ready) Log::Error("no font found: texts are measured by estimate and not drawn");
    return s.ready;
}

void TextRenderer::Shutdown() {
    State& s = S();
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [k, f] : s.fonts)
        if (f) TTF_CloseFont(f);
    s.fonts.clear();
    s.cache.Clear();
    GlyphAtlas::Clear();
    s.layered.Clear();
    if (TTF_WasInit()) TTF_Quit();
    FcFini();
    s.ready = false;
    s.tried = false;
}

bool TextRenderer::ready() { return S().ready; }

// Decides the font for Han characters in lines without kana; a line with kana takes the Japanese
// face either way.
void TextRenderer::PreferJapanese(bool japanese) {
    State& s = S();
    if (s.preferJapanese != japanese) s.measured.clear();  // Han characters change font
    s.preferJapanese = japanese;
}

// Init reads the names when it looks for the fonts, so an override has to be set before the first
// text call, or between Shutdown and the next one.
void TextRenderer::OverrideFamily(Face face, const std::string& family) {
    S().familyOverride[static_cast<int>(face)] = family;
}

std::string TextRenderer::FontFile(Face face) {
    Init();
    return S().files[static_cast<int>(face)].path;
}

// Goes over the line twice: first for any kana, which settles one CJK face for the whole line,
// then to build the runs. "Lap 3 " followed by two Han characters and " 7" becomes a Latin run
// "Lap 3 " and a CJK run that keeps the " 7", provided its font has the space and the digit.
std::vector<TextRenderer::Run> TextRenderer::Itemize(std::string_view text) {
    std::vector<Run> runs;
    if (!Init()) return runs;
    bool kana = false;
    for (size_t i = 0; i < text.size();)
        if (IsKana(Next(text, i))) kana = true;
    const int cjk =
        (kana || S().preferJapanese) ? static_cast<int>(Face::JapaneseCjk) : static_cast<int>(Face::ChineseCjk);
    int current = -1;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const uint32_t cp = Next(text, i);
        int face;
        // Joiners stay with the run even if its font lacks them, since splitting there would break
        // the shaping of the characters around them.
        if (current >= 0 && (IsJoining(cp) || (IsNeutral(cp) && Has(current, cp)))) {
            face = current;
        } else {
            face = IsDevanagari(cp) ? static_cast<int>(Face::Devanagari)
                   : IsCjk(cp)      ? cjk
                                    : static_cast<int>(Face::Latin);
            // If the script's own font lacks the character, the first of Latin, Devanagari and the
            // line's CJK face that has it takes over. When none does, the first choice stands and
            // MissingGlyphs counts the character.
            if (!Has(face, cp))
                for (int f : {static_cast<int>(Face::Latin), static_cast<int>(Face::Devanagari), cjk})
                    if (Has(f, cp)) {
                        face = f;
                        break;
                    }
        }
        if (face != current || runs.empty()) {
            runs.push_back({std::string(), static_cast<Face>(face)});
            current = face;
        }
        // Copies the source bytes rather than the decoded character, so the runs put together give
        // the text back unchanged.
        Append(runs.back().text, text, start, i);
    }
    return runs;
}

// Control characters below 0x20 and joiners are not counted, as they need no visible glyph.
// Without fonts the answer is 0.
int TextRenderer::MissingGlyphs(std::string_view text) {
    if (!Init()) return 0;
    int missing = 0;
    for (const Run& r : Itemize(text))
        for (size_t i = 0; i < r.text.size();) {
            const uint32_t cp = Next(r.text, i);
            if (cp >= 0x20 && !IsJoining(cp) && !Has(static_cast<int>(r.face), cp)) ++missing;
        }
    return missing;
}

// The width is the sum of the runs; the height takes the tallest ascent and the deepest descent,
// which may come from different fonts: 20 and 5 beside 18 and 8 give 28. Without fonts both are
// estimated.
TextSize TextRenderer::Measure(std::string_view text, float pixelSize) {
    TextSize out;
    if (!Init()) {
        out.width = static_cast<int>(std::lround(Text::EstimateWidth(text, pixelSize)));
        out.height = static_cast<int>(std::lround(pixelSize * 1.2f));
        return out;
    }
    const int size = PixelSize(pixelSize);
    // Every line is measured every frame it is drawn (to align it): the
    // sizes are kept, so only lines not met before are shaped.
    State& s = S();
    std::string& key = s.measureKey;
    key = std::to_string(size);
    // The separator keeps size and text apart: size 1 with "2x" and size 12 with "x" would
    // otherwise share a key.
    key += '\x1f';
    key.append(text);
    if (auto it = s.measured.find(key); it != s.measured.end()) return it->second;
    if (s.measured.size() >= kMeasureLimit) s.measured.clear();
    int ascent = 0, descent = 0;
    for (const Run& r : Itemize(text)) {
        TTF_Font* f = Font(static_cast<int>(r.face), size);
        if (!f) continue;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, r.text.c_str(), &w, &h) == 0) out.width += w;
        ascent = std::max(ascent, TTF_FontAscent(f));
        // SDL_ttf gives the descent as a negative number below the baseline.
        descent = std::max(descent, -TTF_FontDescent(f));
    }
    // An empty line has no runs but still gets a line's height, from face 0.
    if (ascent == 0)
        if (TTF_Font* f = Font(0, size)) {
            ascent = TTF_FontAscent(f);
            descent = -TTF_FontDescent(f);
        }
    out.height = ascent + descent;
    s.measured.emplace(key, out);
    return out;
}

namespace {
// Builds the same key as Render and must stay in step with it. Has leaves the order of use alone,
// so asking does not keep a picture alive.
bool Cached(std::string_view text, float pixelSize) {
    std::string key = std::to_string(PixelSize(pixelSize));
    key += '\x1f';
    key.append(text);
    return S().cache.Has(key);
}
}  // namespace

// Returns null for empty text or without fonts. The picture is white with the glyphs' coverage as
// alpha, so one picture serves every colour.
TexturePtr TextRenderer::Render(std::string_view text, float pixelSize) {
    if (!Init() || text.empty()) return nullptr;
    State& s = S();
    const int size = PixelSize(pixelSize);
    std::string key = std::to_string(size);
    key += '\x1f';
    key.append(text);
    if (TexturePtr cached = s.cache.Find(key)) return cached;
    const std::vector<Run> runs = Itemize(text);
    int ascent = 0, descent = 0;
    for (const Run& r : runs)
        if (TTF_Font* f = Font(static_cast<int>(r.face), size)) {
            ascent = std::max(ascent, TTF_FontAscent(f));
            descent = std::max(descent, -TTF_FontDescent(f));
        }
    const TextSize sz = Measure(text, pixelSize);
    Bitmap img(std::max(1, sz.width), std::max(1, ascent + descent), Rgba{255, 255, 255, 0});
    int x = 0;
    for (const Run& r : runs) {
        TTF_Font* f = Font(static_cast<int>(r.face), size);
        if (!f) continue;
        SDL_Surface* surf = TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) continue;
        // RGBA32 means the bytes lie in memory as R, G, B, A on any platform, so the alpha read
        // below is at offset 3.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surf);
        if (!rgba) continue;
        // Puts the runs on one baseline: beside an ascent of 20, a font with 18 starts 2 pixels
        // lower.
        const int top = ascent - TTF_FontAscent(f);
        SDL_LockSurface(rgba);
        for (int yy = 0; yy < rgba->h; ++yy) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + yy * rgba->pitch;
            for (int xx = 0; xx < rgba->w; ++xx) {
                const uint8_t a = row[xx * 4 + 3];
                if (!a) continue;
                const Rgba prev = img.At(x + xx, top + yy);
                // Keeping the larger alpha stops a run from erasing the edge of its neighbour
                // where their glyphs overlap.
                img.Set(x + xx, top + yy, Rgba{255, 255, 255, std::max(prev.a, a)});
            }
        }
        SDL_UnlockSurface(rgba);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, r.text.c_str(), &w, &h);
        // Advances by the measured width, not the surface's, to agree with the sum in Measure that
        // sized the picture.
        x += w;
        SDL_FreeSurface(rgba);
    }
    auto tex = std::make_shared<Texture>("text", std::move(img), false);
    s.cache.Add(key, tex);
    return tex;
}

// Every check comes before the first sprite, so false means nothing was drawn and the caller can
// draw the line another way. The limit of 64 is the size of the arrays below.
bool TextRenderer::DrawFromAtlas(std::string_view text, float x, float y, float pixelSize, const Vector4& color) {
    if (!Init() || text.empty() || text.size() > 64) return false;
    const int size = PixelSize(pixelSize);
    TTF_Font* f = Font(static_cast<int>(Face::Latin), size);
    if (!f) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Printable ASCII only, which is what lets the loops treat one byte as one character.
        if (c < 0x20 || c > 0x7E || !Has(static_cast<int>(Face::Latin), c)) return false;
        // The font joins f with f, i and l into one glyph.
        if (c == 'f' && i + 1 < text.size() && (text[i + 1] == 'f' || text[i + 1] == 'i' || text[i + 1] == 'l'))
            return false;
    }
    const int lineHeight = TTF_FontAscent(f) - TTF_FontDescent(f);
    // The face sits above bit 16 and the pixel size below it, so sizes must stay under 65536.
    const int fontKey = static_cast<int>(Face::Latin) << 16 | size;
    const GlyphAtlas::Glyph* glyphs[64];
    int pen[64];
    int x0 = 0, width = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto cp = static_cast<uint32_t>(static_cast<unsigned char>(text[i]));
        const GlyphAtlas::Glyph* g = GlyphAtlas::Find(f, fontKey, cp, lineHeight);
        if (!g) return false;
        // Kerning shifts the pen before the glyph is placed: advances of 10 and 9 with a kerning
        // of -1 put the pens at 0 and 9 and make the width 18.
        if (i > 0) width += TTF_GetFontKerningSizeGlyphs32(f, prev, cp);
        if (i == 0) x0 = g->left;  // a first glyph reaching back widens the line to the left
        glyphs[i] = g;
        pen[i] = width;
        width += g->advance;
        prev = cp;
    }
    // Shaping may place glyphs otherwise (pairs the kerning table does not
    // know): then the whole line's picture is drawn instead.
    if (width + x0 != Measure(text, pixelSize).width) return false;
    const Texture* atlas = GlyphAtlas::texture();
    const float inv = 1.f / static_cast<float>(GlyphAtlas::kSize);
    for (size_t i = 0; i < text.size(); ++i) {
        const GlyphAtlas::Glyph& g = *glyphs[i];
        // For the first glyph `x0` and its own `left` cancel out, so its picture starts exactly at
        // x.
        const float gx = x + static_cast<float>(x0 + pen[i] - g.left);
        Draw2D::Sprite(gx, y, static_cast<float>(g.w), static_cast<float>(g.h), atlas, color,
                       {static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv},
                       {static_cast<float>(g.x + g.w) * inv, static_cast<float>(g.y + g.h) * inv});
    }
    return true;
}

// Tries the cheapest way first: a line with digits and no picture yet goes to the atlas whole,
// then as a label picture plus an atlas value. If neither works, or the line has no digits, Render
// supplies a picture of the whole line.
void TextRenderer::Draw(std::string_view text, float x, float y, float pixelSize, const Vector4& color) {
    // A new line with figures (a clock, a speed) comes from the glyph atlas
    // when it can: no picture of its own to paint and upload.
    // Lines with figures in them (clocks, speeds, counters, places) are the
    // ones that change; words keep a picture each (one quad).
    if (text.find_first_of("0123456789") != std::string_view::npos && !Cached(text, pixelSize)) {
        if (DrawFromAtlas(text, x, y, pixelSize, color)) return;
        // A fixed label before a changing value ("Current 00:09:18") whose
        // label the atlas cannot place exactly: the label keeps a picture of
        // its own, the value comes from the atlas, where nothing is kerned
        // across the space between them.
        const size_t cut = text.rfind(' ');
        // Both parts must hold something, so a space at the very start or end does not count.
        // "Current 00:09:18" is cut at 7 into "Current " and "00:09:18".
        if (cut != std::string_view::npos && cut > 0 && cut + 1 < text.size()) {
            const std::string_view label = text.substr(0, cut + 1), value = text.substr(cut + 1);
            const int labelWidth = Measure(label, pixelSize).width;
            // The split is used only if the parts measure exactly as wide as the whole line.
            // DrawFromAtlas stands last because it draws: once it succeeds, only the label is left
            // to do.
            if (labelWidth + Measure(value, pixelSize).width == Measure(text, pixelSize).width &&
                DrawFromAtlas(value, x + static_cast<float>(labelWidth), y, pixelSize, color)) {
                if (TexturePtr t = Render(label, pixelSize))
                    Draw2D::Sprite(x, y, static_cast<float>(t->width()), static_cast<float>(t->height()), t.get(), color);
                return;
            }
        }
    }
    TexturePtr t = Render(text, pixelSize);
    if (!t) return;
    Draw2D::Sprite(x, y, static_cast<float>(t->width()), static_cast<float>(t->height()), t.get(), color);
}

namespace {

// The offsets of the effect's copies, in drawing order.
std::vector<Vector2> EffectOffsets(float d, bool outline) {
    // A shadow is one copy moved by d on both axes; an outline is eight copies around the line.
    if (!outline) return {{d, d}};
    return {{-d, -d}, {0.f, -d}, {d, -d}, {-d, 0.f}, {d, 0.f}, {-d, d}, {0.f, d}, {d, d}};
}

uint8_t Unit(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The line's white picture blended under its effect copies, as the
// interface's blending would lay them one by one over a clear layer:
// colours multiplied by alpha, so the layer can be laid over the screen at once.
Bitmap Layer(const Bitmap& line, int d, bool outline, const Vector4& color, const Vector4& effect) {
    // The margin of d on each side makes room for the shifted copies, and since offsets stay
    // within d no index leaves the layer. A 100 x 20 line with d = 2 needs 104 x 24.
    const int w = line.width() + 2 * d, h = line.height() + 2 * d;
    // Blending in floats leaves the rounding to bytes to a single step at the end.
    std::vector<float> c(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0.f);
    auto over = [&](int ox, int oy, const Vector4& tint) {
        for (int y = 0; y < line.height(); ++y)
            for (int x = 0; x < line.width(); ++x) {
                const float a = tint.a * static_cast<float>(line.At(x, y).a) / 255.f;
                if (a <= 0.f) continue;
                float* p = &c[(static_cast<size_t>(y + d + oy) * static_cast<size_t>(w) + static_cast<size_t>(x + d + ox)) * 4];
                // Colours are stored already multiplied by alpha. White at alpha 0.5 over opaque
                // black gives 0.5 for the colour and 0.5 + 1 * 0.5 = 1 for alpha.
                p[0] = tint.r * a + p[0] * (1.f - a);
                p[1] = tint.g * a + p[1] * (1.f - a);
                p[2] = tint.b * a + p[2] * (1.f - a);
                p[3] = a + p[3] * (1.f - a);
            }
    };
    for (const Vector2 o : EffectOffsets(static_cast<float>(d), outline))
        over(static_cast<int>(o.x), static_cast<int>(o.y), effect);
    // Comes last so that the line itself lies on top of its copies.
    over(0, 0, color);
    Bitmap out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float* p = &c[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            out.Set(x, y, Rgba{Unit(p[0]), Unit(p[1]), Unit(p[2]), Unit(p[3])});
        }
    return out;
}

}  // namespace

void TextRenderer::DrawWithEffect(std::string_view text, float x, float y, float pixelSize, const Vector4& color,
                                  const Vector4& effectColor, float distance, bool outline) {
    const int d = static_cast<int>(std::lround(distance));
    // Changing lines (drawn from the atlas) and fractional offsets take the
    // copies one by one.
    const bool fromAtlas = text.find_first_of("0123456789") != std::string_view::npos && !Cached(text, pixelSize);
    // A layer can shift copies by whole pixels only: a distance of 2 qualifies, 1.5 rounds to 2
    // but is 0.5 off, and 0.4 rounds to 0.
    TexturePtr line = fromAtlas || d < 1 || std::fabs(distance - static_cast<float>(d)) > 1e-3f
                          ? nullptr
                          : Render(text, pixelSize);
    if (!line) {
        for (const Vector2 o : EffectOffsets(distance, outline)) Draw(text, x + o.x, y + o.y, pixelSize, effectColor);
        Draw(text, x, y, pixelSize, color);
        return;
    }
    // Everything that changes the layer's pixels goes into the key. The colours take eight raw
    // bytes, a fixed length, so a colour byte equal to the separator cannot make two keys alike.
    // Each step of a fading colour makes a layer of its own.
    std::string key = std::to_string(PixelSize(pixelSize)) + '\x1f' + std::to_string(d) + (outline ? 'o' : 's');
    for (const Vector4& v : {color, effectColor})
        for (int k = 0; k < 4; ++k) key += static_cast<char>(Unit(v[k]));
    key += '\x1f';
    key.append(text);
    State& s = S();
    TexturePtr layered = s.layered.Find(key);
    if (!layered) {
        layered = std::make_shared<Texture>("text+effect", Layer(line->image(), d, outline, color, effectColor), false);
        s.layered.Add(key, layered);
    }
    // Moves back by the margin so that the line inside the layer lands at x, y.
    Draw2D::SpritePremultiplied(x - static_cast<float>(d), y - static_cast<float>(d),
                                static_cast<float>(layered->width()), static_cast<float>(layered->height()),
                                layered.get());
}

// Gives the interface's Text the same widths as the drawing code, so layout and picture agree;
// without fonts it falls back to the estimate.
void TextRenderer::InstallUiMeasurer() {
    Text::SetMeasurer([](std::string_view line, const std::string&, float fontSize) {
        if (!Init()) return Text::EstimateWidth(line, fontSize);
        return static_cast<float>(Measure(line, fontSize).width);
    });
}

int TextRenderer::FontIndex(Face face) {
    Init();
    return S().files[static_cast<int>(face)].index;
}

// Counts the plain line pictures, not the layers with effects.
size_t TextRenderer::cacheSize() { return S().cache.size(); }

}  // namespace engine
