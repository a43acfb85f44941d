#pragma once
// Outside text (a file's line, a command-line value) made safe to show on one
// line: control characters and bytes that are not UTF-8 become \xNN, and a
// long text is cut with "...".
#include <string>
#include <string_view>

namespace engine {

std::string Printable(std::string_view text, size_t maxChars = 80);

}  // namespace engine
