// Daily reward: first launch, the day test at 23:59 and 24:00, the stored date
// formats, the reward table, a clock set back and an unreadable stored date.
#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "game/menu/DailyRewardCheck.h"
#include "game/menu/RegionalDate.h"

namespace menu_test {

using game::LocalDateTime;
using game::RegionalSettings;

LocalDateTime At(int y, int mo, int d, int h, int mi, int s = 0) { return {y, mo, d, h, mi, s}; }

// Each test plays one or more visits to the menu. A visit sets the clock, builds a fresh scene and
// lets the component decide whether to offer a reward, while the claim count and the date stay in
// the preferences and link one visit to the next.
class DailyReward : public ::testing::Test {
protected:
    DailyReward() {
        RegionalSettings::Override(RegionalSettings::ForName("en-US"));
        // The lambda reads `now` at the time of the call, so a visit changes the time by assigning
        // that field.
        game::DailyRewardCheck::SetClock([this] { return now; });
    }
    ~DailyReward() override {
        // The installed clock holds `this`; left in place, it would reach into a destroyed fixture
        // when a later test asked for the time.
        game::DailyRewardCheck::SetClock({});
        RegionalSettings::Override(std::nullopt);
    }
    // One visit of the menu at `when`.
    void Visit(LocalDateTime when) {
        now = when;
        // Clears the previous visit's scene but not the preferences, so the new scene acts as a
        // later opening of the menu. Pointers kept from an earlier visit must not be used after
        // this.
        engine::World::Get().Reset();
        h.Build([this] {
            GameObject* g = h.Create("DailyReward");
            reward = g->AddComponent<game::DailyRewardCheck>();
            reward->DailyRewradPanel = h.Create("DailyRewradPanel", g);
            // Starts hidden, so an active panel after the step means the component raised it.
            reward->DailyRewradPanel->SetActive(false);
            reward->cashText = h.Create("Cash", g)->AddComponent<engine::Text>();
            for (int i = 0; i < 10; ++i) {
                GameObject* tile = h.Create("Day" + std::to_string(i + 1), g);
                // Tile i sits at x = 100 * i, which lets FrameX tell the day: 400 is the fifth
                // tile.
                engine::RectTransform::Of(tile)->anchoredPosition = {static_cast<float>(i) * 100.f, 0.f};
                reward->dailyRewardNormalImages.push_back(tile->AddComponent<engine::Image>());
            }
            GameObject* frame = h.Create("Selector", g);
            // No tile lies at -1, so a frame that was never moved differs from one placed on the
            // first tile at 0.
            engine::RectTransform::Of(frame)->anchoredPosition = {-1.f, -1.f};
            reward->dailyRewardBorderSelector = frame->AddComponent<engine::Image>();
        });
        h.Step(1);
    }
    bool Offered() const { return reward->DailyRewradPanel->activeSelf(); }
    float FrameX() const {
        return reward->dailyRewardBorderSelector->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    }

    testing_support::SceneHarness h;
    LocalDateTime now;
    game::DailyRewardCheck* reward = nullptr;
};

TEST_F(DailyReward, AClaimAtTheTopOfTheCashKeepsItThere) {
    PrefStore::SetInt(keys::CashDB, 2147483000);
    PrefStore::SetInt(keys::ClaimRewardDB, 9);  // the tenth day pays 1000
    Visit(At(2026, 12, 23, 15, 0, 0));
    ASSERT_TRUE(Offered());
    reward->DailyReward_Claim_Btn_Click();
    // 2147483000 + 1000 would be 353 above the largest 32-bit int, so the sum has to stop at that
    // limit instead of wrapping to a negative balance.
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 2147483647);
    EXPECT_EQ(reward->cashText->text(), "2147483647");
}

TEST_F(DailyReward, FirstLaunchOffersDayOneAndStoresTheTwelveHourTime) {
    Visit(At(2026, 12, 23, 15, 0, 0));
    EXPECT_TRUE(Offered());
    EXPECT_EQ(FrameX(), 0.f);
    EXPECT_EQ(PrefStore::GetInt(keys::FTime), 1);
    // The first launch pattern has a twelve-hour clock and no AM or PM, so 15:00 is stored as
    // 03:00 and is later read as three in the morning. That makes the second reward due after 12
    // hours, not 24.
    EXPECT_EQ(PrefStore::GetString(keys::PlayDate), "12/23/2026 03:00:00");
    reward->DailyReward_Claim_Btn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 100);
    EXPECT_EQ(reward->cashText->text(), "100");
    EXPECT_EQ(PrefStore::GetInt(keys::ClaimRewardDB), 1);
    EXPECT_FALSE(Offered());
    // The stored 03:00 starts the next day: 02:59 the next morning is too early, 03:00 is due.
    Visit(At(2026, 12, 24, 2, 59, 59));
    EXPECT_FALSE(Offered());
    Visit(At(2026, 12, 24, 3, 0, 0));
    EXPECT_TRUE(Offered());
    EXPECT_EQ(FrameX(), 100.f);
    // Later showings use the region's general format, whose AM or PM keeps the hour unambiguous.
    EXPECT_EQ(PrefStore::GetString(keys::PlayDate), "12/24/2026 3:00:00 AM");
}

TEST_F(DailyReward, ADayIsTwentyFourHoursSinceTheLastShowing) {
    // Marks the first launch as done, so the visit judges the stored date instead of writing a new
    // one.
    PrefStore::SetInt(keys::FTime, 1);
    PrefStore::SetInt(keys::ClaimRewardDB, 4);
    PrefStore::SetString(keys::PlayDate, "3/10/2027 8:15:00 PM");
    Visit(At(2027, 3, 11, 20, 14, 0));  // 23:59 later
    EXPECT_FALSE(Offered());
    // A visit without an offer must leave the date alone; otherwise every look at the menu would
    // push the reward further away.
    EXPECT_EQ(PrefStore::GetString(keys::PlayDate), "3/10/2027 8:15:00 PM");
    Visit(At(2027, 3, 11, 20, 15, 0));  // 24:00 later
    EXPECT_TRUE(Offered());
    EXPECT_EQ(FrameX(), 400.f);
    // The date is written when the panel is shown, not when the reward is claimed, so a dismissed
    // offer also starts a new 24 hour wait.
    EXPECT_EQ(PrefStore::GetString(keys::PlayDate), "3/11/2027 8:15:00 PM");
    // Dismissed: nothing stored, the same day comes back a day after this showing.
    reward->DailyReward_Cancel_Btn_Click();
    EXPECT_FALSE(Offered());
    EXPECT_EQ(PrefStore::GetInt(keys::ClaimRewardDB), 4);
    Visit(At(2027, 3, 12, 20, 0, 0));
    EXPECT_FALSE(Offered());
    Visit(At(2027, 3, 12, 20, 15, 0));
    EXPECT_TRUE(Offered());
    reward->DailyReward_Claim_Btn_Click();
    // Four earlier claims make this the fifth, which pays 500; the dismissed showing did not use
    // it up.
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 500);
    EXPECT_EQ(PrefStore::GetInt(keys::ClaimRewardDB), 5);
}

TEST_F(DailyReward, TenthClaimPaysAThousandAndTheEleventhNothingButCounts) {
    PrefStore::SetInt(keys::FTime, 1);
    PrefStore::SetInt(keys::CashDB, 7);
    PrefStore::SetInt(keys::ClaimRewardDB, 9);
    PrefStore::SetString(keys::PlayDate, "1/1/2027 9:00:00 AM");
    Visit(At(2027, 1, 2, 9, 0, 0));
    ASSERT_TRUE(Offered());
    reward->DailyReward_Claim_Btn_Click();
    // The nine stored claims select the tenth reward: 7 + 1000 = 1007.
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 1007);
    EXPECT_EQ(PrefStore::GetInt(keys::ClaimRewardDB), 10);
    Visit(At(2027, 1, 3, 9, 0, 0));
    ASSERT_TRUE(Offered());
    EXPECT_EQ(FrameX(), -1.f);  // past the last tile the frame stays where it was
    reward->DailyReward_Claim_Btn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 1007);
    EXPECT_EQ(reward->cashText->text(), "1007");
    // The count goes on past the table even though nothing was paid, so code that indexes by it
    // must allow for values above 9.
    EXPECT_EQ(PrefStore::GetInt(keys::ClaimRewardDB), 11);
}

TEST_F(DailyReward, RewardTable) {
    const int expected[] = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 0, 0};
    // The argument is the number of claims already made, so 0 pays 100 and 9 pays 1000. Anything
    // outside 0 to 9 pays nothing.
    for (int day = 0; day < 12; ++day) EXPECT_EQ(game::DailyRewardCheck::RewardFor(day), expected[day]) << day;
    EXPECT_EQ(game::DailyRewardCheck::RewardFor(-1), 0);
}

TEST_F(DailyReward, AClockSetBackWaitsUntilADayAfterTheStoredTime) {
    PrefStore::SetInt(keys::FTime, 1);
    PrefStore::SetString(keys::PlayDate, "6/15/2027 12:00:00 PM");
    // The clock is two weeks behind the stored date, so the elapsed time is negative and counts as
    // not due. The stored date stays, and the wait ends at noon on 16 June, a day after it.
    Visit(At(2027, 6, 1, 12, 0, 0));
    EXPECT_FALSE(Offered());
    Visit(At(2027, 6, 16, 11, 59, 0));
    EXPECT_FALSE(Offered());
    Visit(At(2027, 6, 16, 12, 0, 0));
    EXPECT_TRUE(Offered());
}

TEST_F(DailyReward, AnUnreadableDateIsDueAndRewrittenInTheGeneralFormat) {
    // A first launch under a day-first region writes month first; reading it back fails.
    RegionalSettings::Override(RegionalSettings::ForName("de_DE.UTF-8"));
    engine::Log::Capture log;
    Visit(At(2026, 12, 23, 15, 0, 0));
    EXPECT_TRUE(Offered());
    // One visit does it all: the first launch text is written, its 23 is refused as a month, the
    // reward counts as due and the date is replaced. The new text keeps 15:00 on a 24 hour clock,
    // so the next reward comes a full day later.
    EXPECT_EQ(PrefStore::GetString(keys::PlayDate), "23.12.2026 15:00:00");
    EXPECT_TRUE(log.Contains("unreadable PlayDate \"12.23.2026 03:00:00\""));
    Visit(At(2026, 12, 24, 14, 59, 0));
    EXPECT_FALSE(Offered());
    Visit(At(2026, 12, 24, 15, 0, 0));
    EXPECT_TRUE(Offered());
    // Garbage is due as well.
    PrefStore::SetString(keys::PlayDate, "yesterday-ish");
    // Only an hour after the last showing, so nothing but the unreadable text can make the reward
    // due.
    Visit(At(2026, 12, 24, 16, 0, 0));
    EXPECT_TRUE(Offered());
    EXPECT_EQ(PrefStore::GetString(keys::PlayDate), "24.12.2026 16:00:00");
}

// `general` is the region's own layout; `firstLaunch` is the fixed month-first pattern, in which
// only the separator follows the region. For de-DE, 9 July is 09.07.2027 in the first and
// 07.09.2027 in the second.
struct FormatCase {
    const char* region;
    LocalDateTime time;
    const char* general;
    const char* firstLaunch;
};

class RegionalFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RegionalFormats, WriteAndReadBack) {
    const FormatCase& c = GetParam();
    const RegionalSettings r = RegionalSettings::ForName(c.region);
    EXPECT_EQ(game::FormatGeneral(c.time, r), c.general);
    EXPECT_EQ(game::FormatDate(c.time, game::DailyRewardCheck::kFirstLaunchPattern, r), c.firstLaunch);
    // Only the general text is read back, because the first launch text has lost its half of the
    // day and may have month and day swapped.
    const auto back = game::ParseDate(c.general, r);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.time);
}

// The rows include midnight, which is 12 on a twelve-hour clock and 00 on the other, the leap day
// of 2028, and days up to 12, where a swap of day and month would still give a valid date.
INSTANTIATE_TEST_SUITE_P(
    Regions, RegionalFormats,
    ::testing::Values(FormatCase{"en-US", At(2026, 12, 23, 15, 4, 5), "12/23/2026 3:04:05 PM", "12/23/2026 03:04:05"},
                      FormatCase{"en-US", At(2027, 1, 2, 0, 30, 0), "1/2/2027 12:30:00 AM", "01/02/2027 12:30:00"},
                      FormatCase{"en-GB", At(2027, 1, 2, 0, 30, 0), "02/01/2027 00:30:00", "01/02/2027 12:30:00"},
                      FormatCase{"de-DE", At(2027, 7, 9, 18, 0, 9), "09.07.2027 18:00:09", "07.09.2027 06:00:09"},
                      FormatCase{"ja-JP", At(2027, 7, 9, 8, 0, 9), "2027/07/09 8:00:09", "07/09/2027 08:00:09"},
                      FormatCase{"hi-IN", At(2028, 2, 29, 23, 59, 59), "29-02-2028 23:59:59", "02-29-2028 11:59:59"}),
    [](const ::testing::TestParamInfo<FormatCase>& i) {
        // GoogleTest allows no dash in a name, so "en-US" becomes "en_US"; the index keeps the two
        // en-US rows apart.
        std::string n = std::string(i.param.region) + "_" + std::to_string(i.index);
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

TEST(RegionalDate, RejectsWhatTheRegionCannotRead) {
    const RegionalSettings us = RegionalSettings::ForName("en-US");
    const RegionalSettings de = RegionalSettings::ForName("de-DE");
    EXPECT_FALSE(game::ParseDate("", us));
    EXPECT_FALSE(game::ParseDate("13/01/2027 10:00:00", us));
    EXPECT_FALSE(game::ParseDate("2/30/2027 10:00:00", us));
    // 13 is a valid hour by itself but not together with PM.
    EXPECT_FALSE(game::ParseDate("2/3/2027 13:00:00 PM", us));
    EXPECT_FALSE(game::ParseDate("2/3/2027 25:00:00", us));
    EXPECT_FALSE(game::ParseDate("2/3/2027 10:00:00 XM", us));
    EXPECT_FALSE(game::ParseDate("12.23.2026 03:00:00", de));
    // A date without a time is read as midnight.
    EXPECT_EQ(game::ParseDate("3/4/2027", us), At(2027, 3, 4, 0, 0, 0));
    EXPECT_EQ(game::ParseDate("12/23/2026 03:00:00", us), At(2026, 12, 23, 3, 0, 0));
    // The marker may be in lower case, and 12 am is hour 0, not 12.
    EXPECT_EQ(game::ParseDate("12/23/2026 12:15:00 am", us), At(2026, 12, 23, 0, 15, 0));
}

}  // namespace menu_test
