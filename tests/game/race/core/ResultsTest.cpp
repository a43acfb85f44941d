// The end of the race: cash, unlocks, the win and fail panels, "Next", the
// result screen's timing and the analytics events.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RaceFixture.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "game/services/CustomAnalytics.h"
#include "support/ParamNames.h"

namespace race_test {
namespace {

// Ends races at a chosen rank and checks what that stores and shows: cash, unlocked levels,
// panels, the result screen and the event log. EndRace settles the rewards at once or within a
// step, while the result screen follows about five seconds later, so reward tests step once and
// screen tests step through the delay. The outcome travels through preferences: a win sets Next,
// and the UI's Next acts on it. The analytics tests send the log to a temporary folder and read
// the events back in order.
struct WinCase {
    // 0, 1 and 2 pay 1000, 2000 and 3000 and open keys that begin with E, M and H. The unknown
    // value 7 pays 3000 like the hardest but opens nothing.
    int difficulty;
    int buildIndex;
    int cash;
    // Level numbers run one behind build indexes, so the next level has the number of the build
    // index just won: index 2 is level 1 and opens level 2. Index 13 has no level after it.
    const char* unlockKey;  // nullptr: none
};
class WinRewards : public RaceTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinRewards, FirstPlacePaysAndOpensTheNextLevel) {
    const WinCase& c = GetParam();
    // Starting from 500 shows that the prize is added to the cash and does not replace it: 500 and
    // 1000 make 1500.
    SetKeys({{keys::DifficultyDb, c.difficulty}, {keys::AiRacerNoDb, 3}, {keys::CashDB, 500}});
    Load({}, c.buildIndex);
    rm().EndRace(1);
    harness.Step();
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 500 + c.cash);
    EXPECT_EQ(rm().CashText->text(), std::to_string(c.cash));
    EXPECT_EQ(PrefStore::GetInt(keys::Next), 1);
    EXPECT_TRUE(rm().CashUIPanel->activeSelf());
    EXPECT_FALSE(rm().FailedPanel->activeSelf());
    EXPECT_EQ(ui().racingUI.finishedText->text(), "RACE COMPLETED");
    // The 36 keys are read one by one, so a win that opened a level of another difficulty, or one
    // too many, would fail.
    for (const char* prefix : {"EUnlockedLevel", "MUnlockedLevel", "HUnlockedLevel"})
        for (int n = 2; n <= 13; ++n) {
            const std::string key = prefix + std::to_string(n);
            const bool expected = c.unlockKey && key == c.unlockKey;
            EXPECT_EQ(PrefStore::GetInt(key), expected ? 1 : 0) << key;
        }
    // The tutorial flag belongs to a single case, the first level on difficulty 0.
    EXPECT_EQ(PrefStore::GetInt(keys::TutDB), c.difficulty == 0 && c.buildIndex == 2 ? 1 : 0);
    // A second result in the same race pays nothing more.
    rm().CalculateRaceRewards(1);
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 500 + c.cash);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, WinRewards,
    ::testing::Values(WinCase{0, 2, 1000, "EUnlockedLevel2"}, WinCase{1, 2, 2000, "MUnlockedLevel2"},
                      WinCase{2, 12, 3000, "HUnlockedLevel12"}, WinCase{0, 12, 1000, "EUnlockedLevel12"},
                      WinCase{0, 13, 1000, nullptr}, WinCase{2, 13, 3000, nullptr}, WinCase{7, 5, 3000, nullptr}),
    [](const auto& i) {
        return testing_support::ParamName("difficulty", i.param.difficulty, "build_index", i.param.buildIndex);
    });

TEST_F(RaceTest, WinningAtTheTopOfTheCashKeepsItThere) {
    // The prize of 3000 would bring this to 2147486000, which is 2353 more than an int holds, so
    // the sum has to stop at the maximum instead of wrapping to a negative number.
    SetKeys({{keys::DifficultyDb, 2}, {keys::AiRacerNoDb, 3}, {keys::CashDB, 2147483000}});
    Load({}, 2);
    rm().EndRace(1);
    harness.Step();
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 2147483647);
    EXPECT_EQ(PrefStore::GetInt(keys::Next), 1);
}

TEST_F(RaceTest, ResultScreenOpensFiveSecondsAfterTheFinish) {
    SetKeys({{keys::AiRacerNoDb, 3}});
    Load();
    StepToStart();
    rm().EndRace(1);
    EXPECT_TRUE(rm().raceCompleted);
    // 4.9 seconds and then 0.2 more put the two sets of checks on either side of the five-second
    // mark. Until then the state stays Racing although raceCompleted is already true.
    harness.StepSeconds(4.9f);
    EXPECT_EQ(rm()._raceState, RaceState::Racing);
    EXPECT_FALSE(rm().nextButton->activeSelf());
    EXPECT_EQ(PrefStore::GetInt(keys::LvlCompleteAdCallDB), 0);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(rm()._raceState, RaceState::Complete);
    EXPECT_TRUE(rm().nextButton->activeSelf());
    // The advert is requested together with the result screen, not at the moment of the finish.
    EXPECT_EQ(PrefStore::GetInt(keys::LvlCompleteAdCallDB), 1);
}

TEST_F(RaceTest, LossShowsTheFailPanelAndNextDoesNothing) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::DifficultyDb, 1}, {keys::CashDB, 100}});
    Load();
    StepToStart();
    // Second place already counts as a loss: just the first rank pays and sets Next.
    rm().EndRace(2);
    harness.StepSeconds(5.2f);
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 100);
    EXPECT_TRUE(rm().FailedPanel->activeSelf());
    EXPECT_FALSE(rm().CashUIPanel->activeSelf());
    EXPECT_FALSE(rm().nextButton->activeSelf());
    EXPECT_EQ(PrefStore::GetInt(keys::Next), 0);
    EXPECT_EQ(rm()._raceState, RaceState::Complete);
    ui().Next();
    harness.Step();
    EXPECT_EQ(SceneManager::activeBuildIndex(), 2);
}

TEST_F(RaceTest, RewardListPaysTheSecondCurrencyAndUnlocksOnce) {
    RaceOptions o;
    // The list is read by rank, so rank 1 takes the first entry and rank 5 lies beyond the two
    // entries. Its money goes to Currency, not to CashDB.
    o.configure = [](RaceManager& m) { m.raceRewards = {{1500, "VehicleX", "TrackY"}, {200, "", ""}}; };
    // The track is already open, so the reward meets one new unlock and one that is there already.
    PrefStore::SetInt("TrackY", 1);
    Load(o);
    rm().CalculateRaceRewards(1);
    EXPECT_EQ(PrefStore::GetInt(keys::Currency), 1500);
    EXPECT_EQ(PrefStore::GetInt("VehicleX"), 1);
    rm().CalculateRaceRewards(5);  // past the list: nothing
    EXPECT_EQ(PrefStore::GetInt(keys::Currency), 1500);
}

class Analytics : public RaceTest {
protected:
    // One folder per test process: CTest runs the cases side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tr_race_analytics_" + std::to_string(::getpid()));
    void SetUp() override {
        RaceTest::SetUp();
        // Process ids come round again, so a folder left by an earlier run is cleared before
        // events are counted.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataPath(dir.string());
    }
    void TearDown() override {
        RaceTest::TearDown();
        // The data path is put back before the folder goes, so that later code is not left
        // pointing at a deleted place.
        Application::SetDataPath("");
        std::filesystem::remove_all(dir);
    }
};

TEST_F(Analytics, StartAndClearEventsInOrder) {
    SetKeys({{keys::DifficultyDb, 1}, {keys::RaceTypeDb, 1}, {keys::AiRacerNoDb, 3}});
    // Events carry the level number, so build index 4 is logged as 3. Each moment gives a pair of
    // events: one with the difficulty alone and one that adds the race type.
    Load({}, 4);
    rm().EndRace(1);
    rm().EndRace(1);  // the win is counted once
    EXPECT_EQ(CustomAnalytics::ReadEvents(),
              (std::vector<std::string>{"MediumMode_start_3", "MediumMode_start_Checkpoint_3", "MediumMode_clear_3",
                                        "MediumMode_clear_Checkpoint_3"}));
}

TEST_F(Analytics, TheFileIsRotatedAtItsLimitKeepingOneEarlierFile) {
    SetKeys({{keys::DifficultyDb, 0}, {keys::RaceTypeDb, 0}, {keys::AiRacerNoDb, 3}});
    Load({}, 2);
    const std::string path = CustomAnalytics::LogPath();
    const std::string earlier = CustomAnalytics::EarlierLogPath();
    // The second round finds an earlier file already in place and must replace it, which a single
    // rotation would not show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            std::ofstream fill(path, std::ios::trunc);
            const std::string line = "{\"event\":\"round" + std::to_string(round) + "\",\"time\":0}\n";
            // Whole lines are written until the size reaches the limit or passes it by less than a
            // line, so the next event has to rotate the file.
            for (size_t n = 0; n < CustomAnalytics::kMaxLogBytes; n += line.size()) fill << line;
        }
        const auto full = std::filesystem::file_size(path);
        CustomAnalytics::eventMessage("after");
        EXPECT_EQ(CustomAnalytics::ReadEvents(), std::vector<std::string>{"after"});
        EXPECT_EQ(std::filesystem::file_size(earlier), full);  // the earlier one is the last full file
        std::ifstream kept(earlier);
        std::string first;
        std::getline(kept, first);
        EXPECT_NE(first.find("round" + std::to_string(round)), std::string::npos) << first;
    }
    // The folder may hold just the current log and one earlier file, so old logs cannot pile up.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(e.path() == path || e.path() == earlier) << e.path();
}

TEST_F(Analytics, FailedRestartAndNextEvents) {
    SetKeys({{keys::DifficultyDb, 0}, {keys::RaceTypeDb, 2}, {keys::AiRacerNoDb, 3}});
    Load({}, 7);
    rm().EndRace(3);
    ui().Next();  // lost: no event
    // Stands in for a win, so that the Next events can be tested without any clear events between
    // them.
    PrefStore::SetInt(keys::Next, 1);
    ui().Next();
    EXPECT_EQ(
        CustomAnalytics::ReadEvents(),
        (std::vector<std::string>{"EasyMode_start_6", "EasyMode_start_LapKnokout_6", "EasyMode_failed_6",
                                  "EasyMode_failed_LapKnokout_6", "EasyMode_Next_6", "EasyMode_Next_LapKnokout_6"}));
}

TEST_F(Analytics, RestartWhilePausedResumesAndReloadsTheLevel) {
    SetKeys({{keys::DifficultyDb, 2}, {keys::RaceTypeDb, 0}, {keys::AiRacerNoDb, 3}});
    Load({}, 2);
    StepToStart();
    ui().PauseResume();
    ASSERT_EQ(Time::timeScale(), 0.f);
    ui().Restart();
    // Without the scale back at 1 the reloaded race would stand still, since the pause had set it
    // to 0.
    EXPECT_EQ(Time::timeScale(), 1.f);
    harness.Step(2);
    EXPECT_EQ(SceneManager::activeBuildIndex(), 2);
    EXPECT_FALSE(rm().raceStarted);  // a fresh race
    const std::vector<std::string> events = CustomAnalytics::ReadEvents();
    // The reloaded level logs its own start events after the restart pair, so the count is a lower
    // limit. Entries 0 and 1 are the first start.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[2], "HardMode_Restart_1");
    EXPECT_EQ(events[3], "HardMode_Restart_Circuit_1");
}

TEST_F(Analytics, UnknownRaceTypeSendsOnlyTheFirstEventAndUnknownDifficultyNone) {
    SetKeys({{keys::DifficultyDb, 2}, {keys::RaceTypeDb, 9}});
    Load({}, 3);
    EXPECT_EQ(CustomAnalytics::ReadEvents(), (std::vector<std::string>{"HardMode_start_2"}));
    PrefStore::SetInt(keys::DifficultyDb, 5);
    CustomAnalytics::SendRaceEvents("clear");
    // The count is still 1: with no known difficulty there is no event name to build, so nothing
    // is written.
    EXPECT_EQ(CustomAnalytics::ReadEvents().size(), 1u);
}

TEST_F(Analytics, SpacesBecomeUnderscoresAndUnavailableServiceDropsEvents) {
    CustomAnalytics::eventMessage("level start 1");
    PrefStore::SetInt(keys::AnalyticsUnavailable, 1);
    CustomAnalytics::eventMessage("dropped");
    EXPECT_EQ(CustomAnalytics::ReadEvents(), (std::vector<std::string>{"level_start_1"}));
}

TEST_F(Analytics, LowEndDeviceSendsNothingButStillPays) {
    // Just the analytics depend on this flag here. The cash, the unlock and Next must come out as
    // on a stronger device.
    SetKeys({{keys::LowerDvc, 1}, {keys::DifficultyDb, 0}, {keys::AiRacerNoDb, 3}});
    Load();
    rm().EndRace(1);
    EXPECT_TRUE(CustomAnalytics::ReadEvents().empty());
    EXPECT_EQ(PrefStore::GetInt(keys::CashDB), 1000);
    EXPECT_EQ(PrefStore::GetInt("EUnlockedLevel2"), 1);
    EXPECT_EQ(PrefStore::GetInt(keys::Next), 1);
}

TEST_F(RaceTest, StoreReviewOnIPhoneInBuildFiveReplacesTheAdvertOnce) {
    Device::OverridePlatform(Platform::IPhone);
    Load({}, 5);
    rm().EndRace(1);
    harness.StepSeconds(5.2f);
    EXPECT_EQ(PrefStore::GetInt(keys::RateusDB), 1);
    EXPECT_EQ(PrefStore::GetInt(keys::LvlCompleteAdCallDB), 0);
    // The same level on another platform asks for the advert again, which ties the exception to
    // the platform.
    Device::OverridePlatform(Platform::Android);
    Load({}, 5);
    rm().EndRace(1);
    harness.StepSeconds(5.2f);
    EXPECT_EQ(PrefStore::GetInt(keys::LvlCompleteAdCallDB), 1);
    // The override outlives the test object, so it is lifted here or later tests in this process
    // would run as Android.
    Device::OverridePlatform(std::nullopt);
}

}  // namespace
}  // namespace race_test
