#pragma once
// A text label (UTF-8).
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

private:
    std::string text_;
};

}  // namespace engine
