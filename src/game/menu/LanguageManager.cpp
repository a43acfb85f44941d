/*
 * Keeps three things in step: the stored language, the counter and the frame around the flags. The
 * first activation loads the saved value and frames its flag; SelectLanguage does the same for a
 * new choice, stores it and passes it on to the text renderer.
 */
#include "game/menu/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

void LanguageManager::MoveSelector(int index) {
    if (!selectorSprite || index < 0 || index >= static_cast<int>(countryflag.size())) return;
    Image* flag = countryflag[static_cast<size_t>(index)].get();
    if (!flag) return;
    auto* from = flag->GetComponent<RectTransform>();
    auto* to = selectorSprite->GetComponent<RectTransform>();
    if (from && to) to->anchoredPosition = from->anchoredPosition;
}

void LanguageManager::OnFirstActive() {
    ReportUnwired(*this, "LanguageManager",
                  {Wire::Of("countryflag", countryflag), Wire::Of("selectorSprite", selectorSprite)});
    counter = PrefStore::GetInt(keys::LanguageSet);
    Log::Info("language: {}", counter);
    MoveSelector(counter);
}

void LanguageManager::SelectLanguage(int index) {
    counter = index;
    MoveSelector(index);
    PrefStore::SetInt(keys::LanguageSet, index);
    // 6 is the place of JapeneseText in LanguageLabel's order; any other choice turns the
    // preference off again.
    TextRenderer::PreferJapanese(index == 6);
}

}  // namespace game
