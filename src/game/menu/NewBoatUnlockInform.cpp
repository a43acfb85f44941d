#include "game/menu/NewBoatUnlockInform.h"

#include "engine/prefs/PrefStore.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void NewBoatUnlockInform::UnlockNewBoatInformMsg_Click() {
    bool allOwned = true;
    for (int b = 2; b <= 9; ++b) allOwned = allOwned && MainMenuTiderunnerz::BoatOwned(b);
    if (allOwned) {
        if (NewBoatUnlockMSG) NewBoatUnlockMSG->SetActive(false);
        return;
    }
    // Boat 9 on its own never raises the notice.
    const int cash = PrefStore::GetInt(keys::CashDB);
    for (int b = 2; b <= 8; ++b) {
        if (!MainMenuTiderunnerz::BoatOwned(b) && cash >= MainMenuTiderunnerz::kBoatPrices[b]) {
            if (NewBoatUnlockMSG) NewBoatUnlockMSG->SetActive(true);
            return;
        }
    }
}

void NewBoatUnlockInform::UnlockNewBoatInformMsg_Cross_Click() {
    if (NewBoatUnlockMSG) NewBoatUnlockMSG->SetActive(false);
}

}  // namespace game
