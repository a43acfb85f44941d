/*
 * Measures label text line by line, with the installed measurer or, when none is set, an estimate
 * per code point. One measurer is shared by all texts, while font and size come from each label.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {
Text::Measurer& CurrentMeasurer() {
    static Text::Measurer m;
    return m;
}

// Decodes one UTF-8 code point at i (advancing i); malformed bytes count as one character.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes should follow; the loop below stops early at
    // any other byte, so a cut-off sequence does not swallow the next character.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (b & 0x07u) : extra == 2 ? (b & 0x0Fu) : extra == 1 ? (b & 0x1Fu) : b;
    ++i;
    while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0u) == 0x80u)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return cp;
}
}  // namespace

void Text::SetMeasurer(Measurer measurer) { CurrentMeasurer() = std::move(measurer); }

float Text::EstimateWidth(std::string_view line, float size) {
    float w = 0.f;
    for (size_t i = 0; i < line.size();) {
        const char32_t cp = NextCodePoint(line, i);
        w += (cp >= 0x2E80 && cp < 0xFF60) || (cp >= 0xAC00 && cp < 0xD7A4) ? size : 0.55f * size;
    }
    return w;
}

float Text::MeasureLine(std::string_view line) const {
    const auto& m = CurrentMeasurer();
    return m ? m(line, font, fontSize) : EstimateWidth(line, fontSize);
}

float Text::preferredWidth() const {
    float widest = 0.f;
    std::string_view rest = text_;
    while (true) {
        const size_t nl = rest.find('\n');
        // Without a further newline, substr takes the whole rest. After a trailing newline one
        // empty line is still measured, matching the count in preferredHeight.
        widest = std::max(widest, MeasureLine(rest.substr(0, nl)));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return widest;
}

float Text::preferredHeight() const {
    // Newlines plus one, so empty text is one line high. Two lines at size 10 and spacing 1 give 2
    // x 10 x 1.2 = 24.
    const auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
    return static_cast<float>(lines) * fontSize * 1.2f * lineSpacing;
}

}  // namespace engine
