// Race setup from the stored menu choices, spawning, names, the countdown and
// the time format.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "RaceFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "support/ParamNames.h"

namespace race_test {
namespace {

// Loads a race from stored preferences and options, then checks what the setup made of them: type,
// laps, grid, names and countdown. Both must be prepared before Load, because the race is built
// there; the configure hook changes the manager ahead of that setup. After Load the tests read the
// manager, the racers and the HUD, and move the race on by stepping the harness. Rules with many
// inputs are tables of cases, while behaviour over time has tests of its own.
struct SetupCase {
    const char* name;
    // The stored choices. The racer number counts the player too, so 4 gives three AI boats. 0
    // leaves the player alone, 12 is cut to the eight grid slots, and a knock-out with 1 is raised
    // to 2 racers.
    int raceTypeDb, lapNoDb, aiRacerNoDb;
    RaceType type;
    TimerType timer;
    // Expected values after the limits are applied. A knock-out ignores the stored laps and runs
    // one lap fewer than it has racers: 5 stored laps with 3 racers give 2 laps. Elsewhere the
    // stored laps count, but 0 becomes 1.
    int laps, racers;
    bool checkpointObjects;
};

class RaceSetup : public RaceTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(RaceSetup, StoredChoicesGiveTypeLapsAndRacers) {
    const SetupCase& c = GetParam();
    SetKeys({{keys::RaceTypeDb, c.raceTypeDb}, {keys::LapNoDb, c.lapNoDb}, {keys::AiRacerNoDb, c.aiRacerNoDb}});
    Load();
    EXPECT_EQ(rm()._raceType, c.type);
    EXPECT_EQ(rm().timerType, c.timer);
    EXPECT_EQ(rm().totalLaps, c.laps);
    EXPECT_EQ(rm().totalRacers, c.racers);
    EXPECT_EQ(static_cast<int>(racers().size()), c.racers);
    int players = 0;
    for (Statistics* s : racers()) players += s->IsPlayer() ? 1 : 0;
    EXPECT_EQ(players, 1);
    EXPECT_EQ(ranks().currentRacers, c.racers);
    GameObject* markers = nullptr;
    // Walking the roots finds the object whether it is active or not, which matters because just
    // the checkpoint race expects it to be active.
    for (GameObject* r : World::Get().activeScene().roots())
        if (r->name == "CheckPointObjects") markers = r;
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->activeSelf(), c.checkpointObjects);
    // Next has to start at 0. A win sets it to 1, and a 1 left from an earlier race would let a
    // lost race go on to the next level.
    EXPECT_EQ(PrefStore::GetInt(keys::Next), 0);
    EXPECT_EQ(PrefStore::GetInt(keys::blinkOnce), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceSetup,
    ::testing::Values(SetupCase{"Circuit", 0, 3, 4, RaceType::Circuit, TimerType::CountUp, 3, 4, false},
                      SetupCase{"CheckpointRace", 1, 2, 3, RaceType::Checkpoints, TimerType::CountDown, 2, 3, true},
                      SetupCase{"KnockoutThree", 2, 5, 3, RaceType::LapKnockout, TimerType::CountUp, 2, 3, false},
                      SetupCase{"KnockoutOne", 2, 5, 1, RaceType::LapKnockout, TimerType::CountUp, 1, 2, false},
                      SetupCase{"NoRacersIsPlayerAlone", 0, 2, 0, RaceType::Circuit, TimerType::CountUp, 2, 1, false},
                      SetupCase{"TwelveRacersEightSlots", 0, 2, 12, RaceType::Circuit, TimerType::CountUp, 2, 8, false},
                      SetupCase{"LapsClamped", 0, 0, 3, RaceType::Circuit, TimerType::CountUp, 1, 3, false}),
    [](const ::testing::TestParamInfo<SetupCase>& p) { return std::string(p.param.name); });

TEST_F(RaceTest, RandomizedPlayerNeverStartsLast) {
    std::set<int> slots;
    // Fixed seeds make the draws repeatable, and forty of them are enough for each permitted slot
    // to turn up.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        SetKeys({{keys::AiRacerNoDb, 5}, {keys::LapNoDb, 2}});
        RaceOptions o;
        o.playerSpawn = PlayerSpawnPosition::Randomized;
        Load(o);
        // Five racers fill slots 1 to 5, and the player may get 1 to 4, so at least one AI boat
        // starts behind.
        ASSERT_GE(rm().playerStartRank, 1);
        ASSERT_LE(rm().playerStartRank, 4);
        // The player's boat stands on the grid slot of its start rank.
        const Vector3 slot = rm().spawnpoints[static_cast<size_t>(rm().playerStartRank - 1)]->position();
        EXPECT_LT(Math3::Distance(player()->transform()->position(), slot), 0.5f);
        slots.insert(rm().playerStartRank);
    }
    // Comparing whole sets works both ways: a slot outside 1 to 4 fails, and so does one of the
    // four that never came up.
    EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4}));
}

// Sets the number of AI boat models against the stored racer number. One racer is the player, so 4
// templates cover 5 racers without a repeat, while 6 racers need five AI boats and one model must
// appear twice.
struct TemplateCase {
    int templates, aiRacerNoDb;
    bool allDifferent;
};
class TemplateRepetition : public RaceTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateRepetition, ModelsRepeatOnlyWhenTemplatesRunShort) {
    const TemplateCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Random::InitState(seed);
        SetKeys({{keys::AiRacerNoDb, c.aiRacerNoDb}, {keys::LapNoDb, 2}});
        RaceOptions o;
        o.aiTemplates = c.templates;
        o.aiSpawn = AISpawnType::Randomized;
        Load(o);
        std::set<std::string> models;
        // The set drops duplicates, so its size is the number of different models on the grid.
        for (Statistics* s : ais()) models.insert(s->racerDetails.vehicleName);
        ASSERT_EQ(static_cast<int>(ais().size()), c.aiRacerNoDb - 1);
        if (c.allDifferent) {
            EXPECT_EQ(static_cast<int>(models.size()), c.aiRacerNoDb - 1);
        }
        // Checked in both directions: duplicates are allowed when the AI boats outnumber the
        // templates, and refused when there are enough.
        EXPECT_TRUE(rm().allowDuplicateRacers == !c.allDifferent);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, TemplateRepetition,
                         ::testing::Values(TemplateCase{4, 6, false}, TemplateCase{4, 4, true},
                                           TemplateCase{4, 5, true}),
                         [](const auto& i) {
                             // The case's numbers go into the test name, so a failing combination
                             // can be read from the test report.
                             return testing_support::ParamName("templates", i.param.templates, "ai",
                                                               i.param.aiRacerNoDb);
                         });

TEST_F(RaceTest, RacersAreNamedFromTheNameListWithoutRepeats) {
    SetKeys({{keys::AiRacerNoDb, 5}, {keys::LapNoDb, 2}});
    PrefStore::SetString(keys::PlayerName, "Ada");
    Load();
    std::set<std::string> names;
    for (Statistics* s : ais()) {
        names.insert(s->racerDetails.racerName);
        // Spawned copies must not keep the engine's copy suffix in their object names.
        EXPECT_EQ(s->gameObject()->name.find("(Clone)"), std::string::npos);
    }
    // A field of five has four AI boats, so a name used twice would shrink the set below 4.
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(names.count("AI0"), 0u);  // every AI boat got a list name
    // The player's name comes from the preferences only through the loader.
    EXPECT_EQ(player()->racerDetails.racerName, "You");
}

TEST_F(RaceTest, FewerNamesThanRacersKeepTemplateNames) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tr_race_names_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "RacerNames.txt") << "Zed\nYuri\n";
    // The root must point at the short list before Load, which is when the names are read.
    Resources::SetRoot(dir.string());
    SetKeys({{keys::AiRacerNoDb, 5}, {keys::LapNoDb, 2}});
    Load();
    // A boat with any other name lands in neither count, so 2 and 2 also prove that the four AI
    // boats are accounted for.
    int fromList = 0, fromTemplate = 0;
    for (Statistics* s : ais()) {
        const std::string& n = s->racerDetails.racerName;
        if (n == "Zed" || n == "Yuri")
            ++fromList;
        else if (n.rfind("Test/AI", 0) == 0 || n.rfind("AI", 0) == 0)
            ++fromTemplate;
    }
    EXPECT_EQ(fromList, 2);
    EXPECT_EQ(fromTemplate, 2);
    std::filesystem::remove_all(dir);
}

TEST_F(RaceTest, MissingNameListIsLoggedAndTemplateNamesStay) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tr_race_no_names_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Resources::SetRoot(dir.string());
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    // The capture has to exist before Load, since the message is logged during setup.
    Log::Capture log;
    Load();
    EXPECT_TRUE(log.Contains(
        "Names not found! Please add a .txt file named 'RacerNames' with a list of names to /Resources folder."));
    for (Statistics* s : ais()) EXPECT_EQ(s->racerDetails.racerName.rfind("AI", 0), 0u);
    std::filesystem::remove_all(dir);
}

TEST_F(RaceTest, NoPlayerTemplateSpawnsNothing) {
    SetKeys({{keys::AiRacerNoDb, 3}});
    Log::Capture log;
    RaceOptions o;
    // Emptying the player list in the hook makes the setup stop before it spawns even the AI
    // boats.
    o.configure = [](RaceManager& m) { m.playerCar.clear(); };
    Load(o);
    EXPECT_TRUE(log.Contains("Please add a player vehicle!"));
    EXPECT_TRUE(racers().empty());
    // Ten seconds is well past the release of a normal race, about seven seconds after loading, so
    // a countdown that ran anyway would show up here.
    harness.StepSeconds(10.f);
    EXPECT_FALSE(rm().raceStarted);
}

TEST_F(RaceTest, MissingDataLoaderIsReported) {
    Log::Capture log;
    RaceOptions o;
    // The flag asks for preferences from a loader component that this scene does not have.
    o.configure = [](RaceManager& m) { m.loadRacePreferences = true; };
    Load(o);
    EXPECT_TRUE(log.Contains("Add a DataLoader component to your scene to load race preferences!"));
}

// Hundredths are cut, not rounded: 83.456 gives 45, and 59.999 stays at 00:59:99 instead of
// turning into a minute. Minutes do not roll over into hours, so 6000 seconds reads 100:00:00. As
// a float, 61.05 lies just below that value and must still read 05.
struct FormatCase {
    float time;
    const char* text;
};
class FormatTime : public ::testing::TestWithParam<FormatCase> {};
TEST_P(FormatTime, MinutesSecondsHundredths) { EXPECT_EQ(RaceManager::FormatTime(GetParam().time), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Cases, FormatTime,
                         ::testing::Values(FormatCase{0.f, "00:00:00"}, FormatCase{83.456f, "01:23:45"},
                                           FormatCase{3600.f, "60:00:00"}, FormatCase{59.999f, "00:59:99"},
                                           FormatCase{61.05f, "01:01:05"}, FormatCase{6000.f, "100:00:00"}),
                         [](const auto& i) { return testing_support::ParamName("seconds", i.param.time); });

TEST_F(RaceTest, CountdownShowsNumbersASecondApartThenReleases) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    Load();
    Text& cd = *ui().racingUI.countdown;
    EXPECT_EQ(rm()._raceState, RaceState::Racing);  // the HUD shows the race panel during the count
    std::vector<std::pair<std::string, float>> shown;
    // Starts empty so that the blank text before the count is not recorded. The blank after the
    // start word is a change from it and becomes the fifth entry.
    std::string last;
    const float t0 = Time::time();
    // The condition doubles as a probe: it runs as the race is stepped and notes each new text
    // with the time since loading.
    harness.StepUntil(
        [&] {
            if (cd.text() != last) {
                last = cd.text();
                shown.emplace_back(last, Time::time() - t0);
            }
            return shown.size() >= 5;
        },
        1000);
    ASSERT_EQ(shown.size(), 5u);
    const char* expected[] = {"3", "2", "1", "GO!", ""};
    // The first number comes four seconds after loading and the rest follow one second apart. The
    // tolerance of 0.1 leaves room for the length of a frame.
    const float at[] = {4.f, 5.f, 6.f, 7.f, 8.f};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(shown[k].first, expected[k]);
        EXPECT_NEAR(shown[k].second, at[k], 0.1f) << expected[k];
    }
    EXPECT_TRUE(rm().raceStarted);
}

TEST_F(RaceTest, StartWordFollowsTheLanguage) {
    const char* words[] = {"GO!", "走！", "Gehen!", "¡Vamos!", "Aller!", "जाओ!", "行く！", "Ir!"};
    // The race is loaded again for each language index, so index 2 must show the third word.
    for (int lang = 0; lang < 8; ++lang) {
        PrefStore::SetInt(keys::LanguageSet, lang);
        Load();
        // Stepping stops as soon as the race is released. A second later the start word would
        // already have been cleared.
        harness.StepUntil([&] { return rm().raceStarted; }, 1000);
        EXPECT_EQ(ui().racingUI.countdown->text(), words[lang]);
    }
}

TEST_F(RaceTest, PauseDuringTheCountdownFreezesIt) {
    SetKeys({{keys::AiRacerNoDb, 3}, {keys::LapNoDb, 2}});
    Load();
    ASSERT_TRUE(harness.StepUntil([&] { return ui().racingUI.countdown->text() == "2"; }, 1000));
    ui().PauseResume();
    EXPECT_EQ(rm()._raceState, RaceState::Paused);
    EXPECT_EQ(Time::timeScale(), 0.f);
    // If the count still ran, five seconds would take it past the start word.
    harness.StepSeconds(5.f);
    EXPECT_EQ(ui().racingUI.countdown->text(), "2");
    EXPECT_FALSE(rm().raceStarted);
    ui().PauseResume();
    EXPECT_EQ(rm()._raceState, RaceState::Racing);
    // The pause came just as the 2 appeared, so the 1 is due within a second of resuming. The
    // extra 0.05 keeps the check off the exact frame of the change.
    harness.StepSeconds(1.05f);
    EXPECT_EQ(ui().racingUI.countdown->text(), "1");
    harness.StepSeconds(1.f);
    EXPECT_TRUE(rm().raceStarted);
}

TEST_F(RaceTest, PauseIsRefusedOnTheGridAndAfterTheFinish) {
    RaceOptions o;
    o.configure = [](RaceManager& m) { m.showStartingGrid = true; };
    Load(o);
    EXPECT_EQ(rm()._raceState, RaceState::StartingGrid);
    rm().PauseRace();
    EXPECT_EQ(rm()._raceState, RaceState::StartingGrid);
    // A count with no delay takes the race off the grid, so that the second refusal is tested from
    // the Racing state.
    ui().StartCountDown(0.f);
    harness.Step();
    // Set by hand while the state stays Racing, so this flag alone has to make the pause fail.
    rm().raceCompleted = true;
    rm().PauseRace();
    EXPECT_EQ(rm()._raceState, RaceState::Racing);
}

TEST_F(RaceTest, SoundAndVibrationButtonsToggleTheStoredSettings) {
    GameObject *off = nullptr, *on = nullptr, *voff = nullptr, *von = nullptr;
    RaceOptions o;
    // The buttons are made in the hook because the setup itself shows one of each pair. The local
    // pointers keep them within reach of the checks below.
    o.configure = [&](RaceManager& m) {
        World& w = World::Get();
        m.SondOffBtn = off = w.CreateObject("SondOffBtn");
        m.SondONBtn = on = w.CreateObject("SondONBtn");
        m.VibrationOffBtn = voff = w.CreateObject("VibrationOffBtn");
        m.VibrationONBtn = von = w.CreateObject("VibrationONBtn");
    };
    PrefStore::SetInt(keys::SoundStatus, 1);
    Load(o);
    // The two settings run opposite ways: SoundStatus 1 shows SondOffBtn, whereas Vibration 1
    // shows VibrationONBtn.
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(voff->activeSelf());
    EXPECT_FALSE(von->activeSelf());
    rm().SoundBtn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::SoundStatus), 0);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    rm().VibrationBtn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::Vibration), 1);
    EXPECT_TRUE(von->activeSelf());
    // The toggle knows just 0 and 1; another stored value is left as it is.
    PrefStore::SetInt(keys::Vibration, 5);
    rm().VibrationBtn_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::Vibration), 5);
}

}  // namespace
}  // namespace race_test
