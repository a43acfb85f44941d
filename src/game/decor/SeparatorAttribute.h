#pragma once
// A labelled separator for property panels of a development editor.
#include <string>

namespace game {

struct SeparatorAttribute {
    std::string title;
};

}  // namespace game
