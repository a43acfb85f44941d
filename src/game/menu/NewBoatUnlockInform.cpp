/*
 * On first activation, decides from the owned boats and the stored cash whether the new-boat
 * notice shows. Owning all of boats 2 to 9 hides it, and a single affordable unowned boat from 2
 * to 8 is enough to show it.
 */
#include "game/menu/NewBoatUnlockInform.h"

#include "engine/prefs/PrefStore.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

void NewBoatUnlockInform::OnFirstActive() {
    ReportUnwired(*this, "NewBoatUnlockInform", {Wire::Of("NewBoatUnlockMSG", NewBoatUnlockMSG)});
    UnlockNewBoatInformMsg_Click();
}

void NewBoatUnlockInform::UnlockNewBoatInformMsg_Click() {
    bool allOwned = true;
    for (int b = 2; b <= 9; ++b) allOwned = allOwned && MainMenuTiderunnerz::BoatOwned(b);
    if (allOwned) {
        SetActive(NewBoatUnlockMSG, false);
        return;
    }
    // Boat 9 on its own never raises the notice.
    const int cash = PrefStore::GetInt(keys::CashDB);
    // When nothing is affordable the loop ends without touching the notice, which keeps its
    // present state.
    for (int b = 2; b <= 8; ++b) {
        if (!MainMenuTiderunnerz::BoatOwned(b) && cash >= MainMenuTiderunnerz::kBoatPrices[b]) {
            SetActive(NewBoatUnlockMSG, true);
            return;
        }
    }
}

void NewBoatUnlockInform::UnlockNewBoatInformMsg_Cross_Click() { SetActive(NewBoatUnlockMSG, false); }

}  // namespace game
