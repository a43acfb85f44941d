/*
 * Polls the stored RewardWacthed state every frame and resets it once handled, so that one reward
 * is paid once. In the scene with build index 1 a 1 pays for a single offer; in other scenes it is
 * cleared unpaid, and a 2 is left alone there.
 */
#include "game/menu/RewardAdController.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoredAmount.h"

namespace game {

using namespace engine;

void RewardAdController::OnFrame() {
    const int state = PrefStore::GetInt(keys::RewardWacthed);
    const bool menu = SceneManager::activeBuildIndex() == 1;
    if (state == 2 && menu) {
        PrefStore::SetInt(keys::RewardWacthed, 0);
        return;
    }
    if (state != 1) return;
    if (menu) {
        // GeneralReward wins when both offers are set; RewardInCoinStore then stays set.
        const char* offer = PrefStore::GetInt(keys::GeneralReward) == 1       ? keys::GeneralReward
                            : PrefStore::GetInt(keys::RewardInCoinStore) == 1 ? keys::RewardInCoinStore
                                                                              : nullptr;
        if (!offer) {
            PrefStore::SetInt(keys::RewardWacthed, 0);
            return;
        }
        StoredAmount::Add(keys::CashDB, 500);
        if (CashTextMenu) CashTextMenu->SetText(std::to_string(PrefStore::GetInt(keys::CashDB)));
        PrefStore::SetInt(offer, 0);
    }
    PrefStore::SetInt(keys::RewardWacthed, 0);
}

}  // namespace game
