/*
 * Builds the printable text one character at a time: plain ASCII and UTF-8 sequences accepted by
 * Utf8Length are copied, and any other byte is escaped alone, so reading resumes at the very next
 * byte.
 */
#include "engine/core/Printable.h"

#include <fmt/format.h>

namespace engine {

namespace {
// Length of the well-formed UTF-8 sequence at text[i] (0 when there is none).
size_t Utf8Length(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Leads 0xC0 and 0xC1 could only start overlong forms, so they give 0. The 3 also catches 0xF5
    // and up, which the next line rejects.
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (c >= 0xF5 || n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}
}  // namespace

std::string Printable(std::string_view text, size_t maxChars) {
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < text.size(); ++shown) {
        // Tested before a character is taken, so a text of exactly maxChars comes back whole. An
        // escape counts as one.
        if (shown == maxChars) return out + "...";
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const size_t n = c >= 0x80 ? Utf8Length(text, i) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += fmt::format("\\x{:02x}", c);
            ++i;
        }
    }
    return out;
}

}  // namespace engine
