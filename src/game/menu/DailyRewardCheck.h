#pragma once
// The daily reward: offered on the first launch and again once a whole day
// has passed since the offer was last shown; the n-th claim pays 100 x n
// cash, up to 1000 for the tenth, nothing after that.
//
// "PlayDate" holds the time of the last showing as text: the first launch
// writes it with the pattern "MM/dd/yyy hh:mm:ss" (12-hour clock, no
// AM/PM), every later write in the general format of the device's regional
// settings. A stored date that cannot be read (for example the first-launch
// text read under a day-first region) counts as due: the offer is shown and
// the date is written again in the general format, so nobody is locked out.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/RegionalDate.h"

namespace game {

class DailyRewardCheck : public engine::Component {
public:
    static constexpr const char* kFirstLaunchPattern = "MM/dd/yyy hh:mm:ss";

    std::vector<engine::Ref<engine::Image>> dailyRewardNormalImages;
    engine::Ref<engine::Image> dailyRewardBorderSelector;
    engine::Ref<engine::GameObject> DailyRewradPanel;
    engine::Ref<engine::Text> cashText;
    int cash = 0;
    int dayCounter = 0;

    void OnFirstActive() override;
    void BtnCheckkCall();
    void dayCheck();
    void DailyReward_Claim_Btn_Click();
    void DailyReward_Cancel_Btn_Click();

    // Cash paid for the day on offer (0-based); 0 from the eleventh day on.
    static int RewardFor(int day);

    // The local time; tests set their own clock (an empty function restores
    // the device clock).
    static LocalDateTime Now();
    static void SetClock(std::function<LocalDateTime()> clock);
};

}  // namespace game
