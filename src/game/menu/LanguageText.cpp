#include "game/menu/LanguageText.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void LanguageText::OnActivate() {
    BtnText = GetComponent<Text>();
    const int language = PrefStore::GetInt(keys::LanguageSet);
    if (BtnText) BtnText->SetText(language == 1 ? Chinesetext : Englishtext);
    Log::Info("LangInt:{}", language);
}

}  // namespace game
