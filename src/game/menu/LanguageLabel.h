#pragma once
// A translated label: picks its string and font from the stored language
// each time it becomes active. Sits on an object with a text widget.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LanguageLabel : public engine::Component {
public:
    std::string EnglishText, ChineseText, GermanText, SpaininshText, FrenchText, HindiText, JapeneseText, portuguesText;
    std::string ArlFont = "Noto Sans CJK";  // covers all eight scripts
    std::string Eng_Font = "Noto Sans";

    void OnActivate() override;
    void OnFirstActive() override;
    // The string of a language 0..7 (nullptr for any other value).
    const std::string* TextFor(int language) const;
    // Sets the eight strings in language order (English first).
    void SetTexts(const std::string (&texts)[8]);
};

}  // namespace game
