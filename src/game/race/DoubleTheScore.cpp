/*
 * Trades a watched video for a second payment of the race cash, with PrefStore as the mailbox. The
 * button sets a request flag; OnAfterFrame polls for the answer, pays or shows the message, and
 * clears it.
 */
#include "game/race/DoubleTheScore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoredAmount.h"

namespace game {

using namespace engine;

// The bonus is the race amount once more, so TextFor shows twice as much: difficulty 1 adds 2000
// and reads "4000+".
int DoubleTheScore::BonusFor(int difficulty) { return difficulty == 0 ? 1000 : difficulty == 1 ? 2000 : 3000; }

const char* DoubleTheScore::TextFor(int difficulty) {
    return difficulty == 0 ? "2000+" : difficulty == 1 ? "4000+" : "6000+";
}

void DoubleTheScore::OnActivate() {
    if (PrefStore::GetInt(keys::PServicesDB) != 1) return;
    SetActive(BtnOb2x, false);
    SetEnabled(false);
}

void DoubleTheScore::OnAfterFrame() {
    if (Image* coin = DoubCoinImge.get()) {
        // Unscaled time keeps the coin moving while the game is paused; a full sweep takes about
        // 2.2 seconds.
        const float step = 0.45f * Time::unscaledDeltaTime();
        coin->SetFillAmount(coin->fillAmount() + (Counter == 0 ? step : -step));
        if (coin->fillAmount() >= 1.f) Counter = 1;
        if (coin->fillAmount() <= 0.f) Counter = 0;
    }
    const int state = PrefStore::GetInt(keys::RewardWacthed);
    if (state == 1) {
        const int difficulty = PrefStore::GetInt(keys::DifficultyDb);
        StoredAmount::Add(keys::CashDB, BonusFor(difficulty));
        if (ScoreText) ScoreText->SetText(TextFor(difficulty));
        SetActive(RewadrdAdBtn, false);
        SetActive(AnimBtn, false);
        // Cleared at once, or the next frame would pay the bonus again.
        PrefStore::SetInt(keys::RewardWacthed, 0);
    } else if (state == 2) {
        SetActive(VideoNotAvailable, true);
        PrefStore::SetInt(keys::RewardWacthed, 0);
    }
}

void DoubleTheScore::ShowRewardAd_BtnClick() { PrefStore::SetInt(keys::RewardAdCallDB, 1); }

}  // namespace game
