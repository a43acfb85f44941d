/*
 * Offers a daily reward panel and pays cash that grows with the number of claims. The first launch
 * shows the panel directly; after that dayCheck compares the stored PlayDate with the clock and
 * shows it again once 24 hours have gone by. PlayDate moves when the panel is offered, the claim
 * counter only on a claim, so cancelling costs the wait but not the place in the series.
 */
#include "game/menu/DailyRewardCheck.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"
#include "game/state/StoredAmount.h"

namespace game {

using namespace engine;

namespace {
// Takes the place of the device clock when set; an empty function falls back to DeviceClock.
std::function<LocalDateTime()> s_clock;

LocalDateTime DeviceClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime t;
    // tm counts years from 1900 and months from 0, so a tm_mon of 11 becomes 12.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    return t;
}
}  // namespace

LocalDateTime DailyRewardCheck::Now() { return s_clock ? s_clock() : DeviceClock(); }
void DailyRewardCheck::SetClock(std::function<LocalDateTime()> clock) { s_clock = std::move(clock); }

// Day 0 pays 100 and day 9 pays 1000; outside that range the reward is 0.
int DailyRewardCheck::RewardFor(int day) { return day >= 0 && day <= 9 ? 100 * (day + 1) : 0; }

void DailyRewardCheck::OnFirstActive() {
    ReportUnwired(*this, "DailyRewardCheck",
                  {Wire::Of("DailyRewradPanel", DailyRewradPanel), Wire::Of("cashText", cashText),
                   Wire::Of("dailyRewardNormalImages", dailyRewardNormalImages),
                   Wire::Of("dailyRewardBorderSelector", dailyRewardBorderSelector)});
    cash = PrefStore::GetInt(keys::CashDB);
    dayCounter = PrefStore::GetInt(keys::ClaimRewardDB);
    if (PrefStore::GetInt(keys::FTime) == 0) {
        const RegionalSettings& region = RegionalSettings::Current();
        // Stored before dayCheck runs below, so a date that reads back as now ends that check
        // early.
        PrefStore::SetString(keys::PlayDate, FormatDate(Now(), kFirstLaunchPattern, region));
        BtnCheckkCall();
        PrefStore::SetInt(keys::FTime, 1);
    }
    dayCheck();
}

void DailyRewardCheck::BtnCheckkCall() {
    SetActive(DailyRewradPanel, true);
    // Past the last tile the frame stays where it was.
    if (!dailyRewardBorderSelector || dayCounter < 0 || dayCounter >= static_cast<int>(dailyRewardNormalImages.size()))
        return;
    Image* tile = dailyRewardNormalImages[static_cast<size_t>(dayCounter)].get();
    auto* from = tile ? tile->GetComponent<RectTransform>() : nullptr;
    auto* to = dailyRewardBorderSelector->GetComponent<RectTransform>();
    if (from && to) to->anchoredPosition = from->anchoredPosition;
}

void DailyRewardCheck::dayCheck() {
    const RegionalSettings& region = RegionalSettings::Current();
    // The age is measured in local time: 23 h 59 min is 86340 s, short of the 86400 needed.
    const LocalDateTime now = Now();
    const std::string stored = PrefStore::GetString(keys::PlayDate);
    const std::optional<LocalDateTime> last = ParseDate(stored, region);
    // An unreadable date counts as due; the write below then replaces it with one in the current
    // region's format.
    if (!last) {
        Log::Warning("daily reward: unreadable PlayDate \"{}\" under {}; offering the reward", stored, region.name);
    } else if (now.Seconds() - last->Seconds() < 24 * 3600) {
        return;
    }
    PrefStore::SetString(keys::PlayDate, FormatGeneral(now, region));
    BtnCheckkCall();
}

void DailyRewardCheck::DailyReward_Claim_Btn_Click() {
    const int amount = RewardFor(dayCounter);
    // A day past the series leaves the cash alone, yet the claim is still counted below.
    if (amount != 0) {
        cash = StoredAmount::Add(keys::CashDB, amount);
    }
    if (cashText) cashText->SetText(std::to_string(PrefStore::GetInt(keys::CashDB)));
    SetActive(DailyRewradPanel, false);
    PrefStore::SetInt(keys::ClaimRewardDB, StoredAmount::Sum(dayCounter, 1));
}

void DailyRewardCheck::DailyReward_Cancel_Btn_Click() { SetActive(DailyRewradPanel, false); }

}  // namespace game
