#pragma once
// The menu's watcher of the rewarded-video state: a reward that reaches the
// menu as "RewardWacthed" 1 pays 500 cash for the free-cash offer that asked
// for it ("GeneralReward" or "RewardInCoinStore", then cleared), or nothing
// when neither asked. In the menu a 2 (no video) is consumed here too: the
// advert manager has already shown the menu's own message, and a 2 left
// behind would tell the next won race "no video" unasked.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class RewardAdController : public engine::Component {
public:
    engine::Ref<engine::Text> CashTextMenu;
    engine::Ref<engine::Text> cashTextOnLevelComplete;

    void OnFrame() override;
};

}  // namespace game
