/*
 * Looks up the player's Statistics by tag until it is found, then compares its rank and the stored
 * language with the pair last shown and rewrites the headline's text and colour when either
 * differs.
 */
#include "game/race/ResultHeadline.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/race/HudTexts.h"
#include "game/race/Statistics.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void ResultHeadline::OnFirstActive() {
    if (!headline) ReportMissingReference(*this, "ResultHeadline", "headline", "the result screen shows no place");
}

void ResultHeadline::OnFrame() {
    if (!headline) return;
    if (!player_)
        if (GameObject* p = GameObject::FindWithTag("Player")) player_ = p->GetComponent<Statistics>();
    if (!player_) return;
    const int language = PrefStore::GetInt(keys::LanguageSet);
    // place_ starts at 0 and language_ at -1, so the first real rank gets past this check and
    // draws the headline.
    if (player_->rank == place_ && language == language_) return;
    place_ = player_->rank;
    language_ = language;
    // A language outside the eight leaves the authored text.
    if (const std::string text = hud_texts::PlaceHeadline(language, place_); !text.empty()) headline->SetText(text);
    headline->color = place_ == 1 ? winColor : placeColor;
}

}  // namespace game
