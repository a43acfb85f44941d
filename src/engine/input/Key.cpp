/*
 * Translates between Key values and their spelled names, in both directions. ParseKey and KeyName
 * read the same table, built on first use and indexed by the numeric value of Key, so the order of
 * the enum decides which slot a name lands in. The alias list serves parsing alone and is searched
 * after the table.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

struct Alias {
    const char* name;
    Key key;
};
// Extra spellings accepted when parsing (KeyName gives the first form).
constexpr Alias kAliases[] = {
    {"Up", Key::UpArrow},   {"Down", Key::DownArrow}, {"Left", Key::LeftArrow},  {"Right", Key::RightArrow},
    {"Enter", Key::Return}, {"Esc", Key::Escape},     {"Shift", Key::LeftShift}, {"Ctrl", Key::LeftControl},
};

const std::array<std::string, static_cast<size_t>(Key::Count)>& Names() {
    static const auto names = [] {
        std::array<std::string, static_cast<size_t>(Key::Count)> n{};
        n[0] = "None";
        // Filling by offset relies on A to Z being consecutive in Key, as the digit, keypad and
        // function key loops rely on their own runs: i = 2 puts "C" in the slot of Key::C.
        for (int i = 0; i < 26; ++i) n[static_cast<size_t>(Key::A) + i] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i) {
            n[static_cast<size_t>(Key::Alpha0) + i] = std::string(1, static_cast<char>('0' + i));
            n[static_cast<size_t>(Key::Keypad0) + i] = "Keypad" + std::to_string(i);
        }
        for (int i = 0; i < 12; ++i) n[static_cast<size_t>(Key::F1) + i] = "F" + std::to_string(i + 1);
        // Keys outside those runs are named one by one; an enumerator added to Key without an
        // entry would keep an empty name.
        const std::pair<Key, const char*> named[] = {
            {Key::UpArrow, "UpArrow"},
            {Key::DownArrow, "DownArrow"},
            {Key::LeftArrow, "LeftArrow"},
            {Key::RightArrow, "RightArrow"},
            {Key::Space, "Space"},
            {Key::Escape, "Escape"},
            {Key::Return, "Return"},
            {Key::KeypadEnter, "KeypadEnter"},
            {Key::Tab, "Tab"},
            {Key::Backspace, "Backspace"},
            {Key::Delete, "Delete"},
            {Key::Home, "Home"},
            {Key::End, "End"},
            {Key::LeftShift, "LeftShift"},
            {Key::RightShift, "RightShift"},
            {Key::LeftControl, "LeftControl"},
            {Key::RightControl, "RightControl"},
            {Key::LeftAlt, "LeftAlt"},
            {Key::RightAlt, "RightAlt"},
        };
        for (const auto& [k, s] : named) n[static_cast<size_t>(k)] = s;
        return n;
    }();
    return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// The search starts at 1, so "None" does not parse as a key. On failure out keeps its old value.
// For example, "ESC" matches nothing in the table, then matches the alias "Esc" and gives
// Key::Escape.
bool ParseKey(std::string_view name, Key& out) {
    const auto& names = Names();
    for (size_t i = 1; i < names.size(); ++i)
        if (SameIgnoringCase(name, names[i])) {
            out = static_cast<Key>(i);
            return true;
        }
    for (const Alias& a : kAliases)
        if (SameIgnoringCase(name, a.name)) {
            out = a.key;
            return true;
        }
    return false;
}

// The pointer leads into the static table, so callers must not free it. Key::Count and anything
// beyond it give "None", as does a negative value, which becomes huge as size_t.
const char* KeyName(Key key) {
    const size_t i = static_cast<size_t>(key);
    return i < Names().size() ? Names()[i].c_str() : "None";
}

}  // namespace engine
