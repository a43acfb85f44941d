/*
 * Turns the stored language number into a string and a font for the text widget on the same
 * object. The preference is read at each activation, so a label already on screen keeps its old
 * text until it is activated again. TextFor and SetTexts list the fields in the same order, and
 * the two tables must change together.
 */
#include "game/menu/LanguageLabel.h"

#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

const std::string* LanguageLabel::TextFor(int language) const {
    const std::string* texts[] = {&EnglishText, &ChineseText, &GermanText,   &SpaininshText,
                                  &FrenchText,  &HindiText,   &JapeneseText, &portuguesText};
    return language >= 0 && language <= 7 ? texts[language] : nullptr;
}

void LanguageLabel::SetTexts(const std::string (&texts)[8]) {
    std::string* fields[] = {&EnglishText, &ChineseText, &GermanText,   &SpaininshText,
                             &FrenchText,  &HindiText,   &JapeneseText, &portuguesText};
    for (int i = 0; i < 8; ++i) *fields[i] = texts[i];
}

void LanguageLabel::OnFirstActive() { ReportUnwired(*this, "LanguageLabel", {Wire::Of("Text", GetComponent<Text>())}); }

void LanguageLabel::OnActivate() {
    auto* widget = GetComponent<Text>();
    if (!widget) return;
    const int language = PrefStore::GetInt(keys::LanguageSet);
    const std::string* text = TextFor(language);
    // A number outside 0..7 leaves both the font and the text as they were.
    if (!text) return;
    if (language == 0)
        widget->font = Eng_Font.empty() ? ArlFont : Eng_Font;
    else
        widget->font = ArlFont;
    widget->SetText(*text);
}

}  // namespace game
