/*
 * Finds the text widget on its own object at each activation and fills it with one of two strings,
 * picked by the stored language number.
 */
#include "game/menu/LanguageText.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

void LanguageText::OnFirstActive() { ReportUnwired(*this, "LanguageText", {Wire::Of("Text", GetComponent<Text>())}); }

void LanguageText::OnActivate() {
    BtnText = GetComponent<Text>();
    const int language = PrefStore::GetInt(keys::LanguageSet);
    if (BtnText) BtnText->SetText(language == 1 ? Chinesetext : Englishtext);
    Log::Info("LangInt:{}", language);
}

}  // namespace game
