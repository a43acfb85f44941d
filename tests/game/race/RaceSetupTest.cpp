// The race setup as stored by the menu and read by the race: every stored
// value the menu writes, values outside them, and writes of single parts.
#include "game/race/RaceSetup.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "support/SceneHarness.h"

namespace {

using engine::PrefStore;
using engine::SceneManager;
using game::AiDifficulty;
using game::RaceSetup;
using game::RaceType;
using game::SetupDifficulty;
namespace keys = game::keys;

// One row of the table: what is stored, which scene is running, and what RaceSetup must make of
// the two. Rows are filled by position, so a new or moved field has to be matched in each of them.
struct StoredCase {
    // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
    const char* name;
    // The keys are spelled out instead of taken from game::keys, so a change to a constant's text
    // fails here, where it would otherwise orphan values already stored. A key left out is not
    // written, and the row then expects its default.
    std::map<std::string, int> stored;
    // The level is this less one: index 1 is the menu at level 0, index 2 is level 1, and index 13
    // is level 12, the last.
    int buildIndex;
    // what the race sees
    std::optional<RaceType> type;
    // Passed through as stored, without clamping: the out-of-range rows expect 12 and -3 laps and
    // -1 racers back. A missing key reads as 0.
    int laps, racers;
    AiDifficulty ai;  // starting from Custom, the value a scene would keep
    // 1000, 2000 and 3000 for stored difficulties 0, 1 and 2; a difficulty outside these also pays
    // 3000.
    int winCash;
    // The difficulty's letter and the number of the level after this one. On level 5 at medium
    // that is "MUnlockedLevel6". Empty when there is no next level to open, in the menu scene, and
    // for an unknown difficulty.
    std::optional<std::string> unlock;
    // Expected only on level 1 at easy: level 2 at easy, the menu scene at easy, and level 1 with
    // an unknown difficulty all expect false.
    bool tutorial;
    // the boat
    int menuBoat;
    // True in the row for boat 9; the rows with boats 1, 3, 4 and 10 expect false.
    bool jetSki;
    // Looked up under the key that ends in the boat's number. Empty when nothing is stored, when
    // the paint is out of range, as 5 is, or when the boat itself is 0 or 10, even if a paint is
    // stored under that number.
    std::optional<int> paint;
};

class StoredSetup : public ::testing::TestWithParam<StoredCase> {
protected:
    testing_support::SceneHarness h;
};

// Read takes the level from the running scene and the rest from the store, so both must be in
// place before it is called; values stored afterwards would not reach the setup already read.
TEST_P(StoredSetup, ReadsAsTheRaceAndMenuUseIt) {
    const StoredCase& c = GetParam();
    // An empty scene is enough, as only its build index matters.
    SceneManager::Register(c.buildIndex, "Scene" + std::to_string(c.buildIndex), [](engine::Scene&) {});
    SceneManager::LoadScene(c.buildIndex);
    // Gives the requested load a frame to take effect, so that the new scene is the current one
    // when the setup is read.
    h.Step();
    for (const auto& [key, value] : c.stored) PrefStore::SetInt(key, value);

    const RaceSetup s = RaceSetup::Read();
    EXPECT_EQ(s.raceType, c.type);
    EXPECT_EQ(s.laps, c.laps);
    EXPECT_EQ(s.racers, c.racers);
    EXPECT_EQ(s.level, c.buildIndex - 1);
    // The argument comes back when the stored difficulty is unknown. No valid row expects Custom,
    // so a fallback cannot pass for a stored value.
    EXPECT_EQ(s.AiDifficultyOr(AiDifficulty::Custom), c.ai);
    EXPECT_EQ(s.WinCash(), c.winCash);
    EXPECT_EQ(s.NextLevelUnlockKey(), c.unlock);
    EXPECT_EQ(s.TutorialLevel(), c.tutorial);
    EXPECT_EQ(s.MenuBoat(), c.menuBoat);
    EXPECT_EQ(s.JetSki(), c.jetSki);
    EXPECT_EQ(s.BoatPaint(), c.paint);
}

// To trace a row, take CheckpointsMediumLevel5: index 6 is level 5, difficulty 1 gives Meduim and
// 2000 in cash, and boat 3 leads to PlyerMatSelDB3 and its paint 2. In NoBoatIgnoresPaintZero,
// boat 0 is shown as 1, yet the paint 3 stored for 0 is not used.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredSetup,
    ::testing::Values(StoredCase{"FreshStore",
                                 {},
                                 2,
                                 RaceType::Circuit,
                                 0,
                                 0,
                                 AiDifficulty::Easy,
                                 1000,
                                 "EUnlockedLevel2",
                                 true,
                                 1,
                                 false,
                                 std::nullopt},
                      StoredCase{"CheckpointsMediumLevel5",
                                 {{"RaceTypeDb", 1},
                                  {"LapNoDb", 4},
                                  {"AiRacerNoDb", 3},
                                  {"DifficultyDb", 1},
                                  {"SelectedBoat", 3},
                                  {"PlyerMatSelDB3", 2}},
                                 6,
                                 RaceType::Checkpoints,
                                 4,
                                 3,
                                 AiDifficulty::Meduim,
                                 2000,
                                 "MUnlockedLevel6",
                                 false,
                                 3,
                                 false,
                                 2},
                      StoredCase{"KnockoutHardLastLevel",
                                 {{"RaceTypeDb", 2},
                                  {"LapNoDb", 5},
                                  {"AiRacerNoDb", 5},
                                  {"DifficultyDb", 2},
                                  {"SelectedBoat", 9},
                                  {"PlyerMatSelDB9", 4}},
                                 13,
                                 RaceType::LapKnockout,
                                 5,
                                 5,
                                 AiDifficulty::Hard,
                                 3000,
                                 std::nullopt,
                                 false,
                                 9,
                                 true,
                                 4},
                      StoredCase{"HardLevel11OpensLevel12",
                                 {{"DifficultyDb", 2}},
                                 12,
                                 RaceType::Circuit,
                                 0,
                                 0,
                                 AiDifficulty::Hard,
                                 3000,
                                 "HUnlockedLevel12",
                                 false,
                                 1,
                                 false,
                                 std::nullopt},
                      StoredCase{"EasyOnLevel2IsNoTutorial",
                                 {{"DifficultyDb", 0}},
                                 3,
                                 RaceType::Circuit,
                                 0,
                                 0,
                                 AiDifficulty::Easy,
                                 1000,
                                 "EUnlockedLevel3",
                                 false,
                                 1,
                                 false,
                                 std::nullopt},
                      // Out of range: nothing the menu writes.
                      StoredCase{"TypeAndDifficultyAbove",
                                 {{"RaceTypeDb", 3}, {"DifficultyDb", 3}, {"LapNoDb", 12}, {"AiRacerNoDb", 0}},
                                 4,
                                 std::nullopt,
                                 12,
                                 0,
                                 AiDifficulty::Custom,
                                 3000,
                                 std::nullopt,
                                 false,
                                 1,
                                 false,
                                 std::nullopt},
                      StoredCase{"TypeAndDifficultyNegative",
                                 {{"RaceTypeDb", -1}, {"DifficultyDb", -1}, {"LapNoDb", -3}, {"AiRacerNoDb", -1}},
                                 2,
                                 std::nullopt,
                                 -3,
                                 -1,
                                 AiDifficulty::Custom,
                                 3000,
                                 std::nullopt,
                                 false,
                                 1,
                                 false,
                                 std::nullopt},
                      StoredCase{"MenuScene",
                                 {{"DifficultyDb", 0}},
                                 1,
                                 RaceType::Circuit,
                                 0,
                                 0,
                                 AiDifficulty::Easy,
                                 1000,
                                 std::nullopt,
                                 false,
                                 1,
                                 false,
                                 std::nullopt},
                      StoredCase{"PaintOutOfRange",
                                 {{"SelectedBoat", 4}, {"PlyerMatSelDB4", 5}},
                                 2,
                                 RaceType::Circuit,
                                 0,
                                 0,
                                 AiDifficulty::Easy,
                                 1000,
                                 "EUnlockedLevel2",
                                 true,
                                 4,
                                 false,
                                 std::nullopt},
                      StoredCase{"BoatOutOfRange",
                                 {{"SelectedBoat", 10}, {"PlyerMatSelDB10", 2}},
                                 2,
                                 RaceType::Circuit,
                                 0,
                                 0,
                                 AiDifficulty::Easy,
                                 1000,
                                 "EUnlockedLevel2",
                                 true,
                                 10,
                                 false,
                                 std::nullopt},
                      StoredCase{"NoBoatIgnoresPaintZero",
                                 {{"SelectedBoat", 0}, {"PlyerMatSelDB0", 3}},
                                 2,
                                 RaceType::Circuit,
                                 0,
                                 0,
                                 AiDifficulty::Easy,
                                 1000,
                                 "EUnlockedLevel2",
                                 true,
                                 1,
                                 false,
                                 std::nullopt}),
    [](const ::testing::TestParamInfo<StoredCase>& i) { return std::string(i.param.name); });

// No scene is loaded here, so these tests look at the stored parts and leave the level alone.
class SetupWrite : public ::testing::Test {
protected:
    testing_support::SceneHarness h;
};

// Writes one setup in three goes and checks after the first two that keys of parts not yet asked
// for are still missing.
TEST_F(SetupWrite, EachPartStoresOnlyItsKeysAndReadsBack) {
    // Each part is filled in before the first write, so a Write that ignored its mask would leave
    // extra keys behind.
    RaceSetup s;
    s.raceType = RaceType::LapKnockout;
    s.laps = 4;
    s.racers = 3;
    s.difficulty = SetupDifficulty::Hard;
    s.boat = 6;
    s.paint = 3;

    s.Write(RaceSetup::TypePart);
    // LapKnockout is stored as 2, the same number the table above reads back as that type.
    EXPECT_EQ(PrefStore::GetInt(keys::RaceTypeDb), 2);
    EXPECT_FALSE(PrefStore::HasKey(keys::LapNoDb));
    EXPECT_FALSE(PrefStore::HasKey(keys::DifficultyDb));

    // Parts are flags and combine with a bitwise or.
    s.Write(RaceSetup::LapsPart | RaceSetup::RacersPart);
    EXPECT_EQ(PrefStore::GetInt(keys::LapNoDb), 4);
    EXPECT_EQ(PrefStore::GetInt(keys::AiRacerNoDb), 3);
    EXPECT_FALSE(PrefStore::HasKey(keys::DifficultyDb));
    EXPECT_FALSE(PrefStore::HasKey(keys::SelectedBoat));

    // Paint is filed under the boat's number, so reading it back also needs the boat stored: with
    // boat 6 it goes to the key for 6, and Read finds it through SelectedBoat.
    s.Write(RaceSetup::DifficultyPart | RaceSetup::BoatPart | RaceSetup::PaintPart);
    const RaceSetup back = RaceSetup::Read();
    EXPECT_EQ(back.raceType, s.raceType);
    EXPECT_EQ(back.laps, s.laps);
    EXPECT_EQ(back.racers, s.racers);
    EXPECT_EQ(back.difficulty, s.difficulty);
    EXPECT_EQ(back.boat, 6);
    EXPECT_EQ(PrefStore::GetInt(keys::Key(keys::PlyerMatSelDB, 6)), 3);
    EXPECT_EQ(back.paint, 3);
}

TEST_F(SetupWrite, TypesTheMenuStoresRoundTrip) {
    // The passes share one key, so from the second on, a write that did nothing would read back
    // the type before it.
    for (RaceType t : {RaceType::Circuit, RaceType::Checkpoints, RaceType::LapKnockout}) {
        RaceSetup s;
        s.raceType = t;
        s.Write(RaceSetup::TypePart);
        // raceType is an optional, and an empty one compares unequal to t, so a type that fails to
        // read back fails the test.
        EXPECT_EQ(RaceSetup::Read().raceType, t) << game::RaceTypeName(t);
    }
}

// A part that cannot be expressed in the store is skipped even when its flag is given, and what
// was stored before stays.
TEST_F(SetupWrite, PartsWithoutStoredFormLeaveTheKeys) {
    // Both values differ from the 0 a missing key stands for, so an erased key shows up as well as
    // an overwritten one.
    PrefStore::SetInt(keys::RaceTypeDb, 1);
    PrefStore::SetInt(keys::DifficultyDb, 2);
    RaceSetup s;
    s.raceType = RaceType::Drift;
    // With no boat there is no number to file the paint under, so the paint of 2 must not create a
    // key for boat 0.
    s.boat = 0;
    s.paint = 2;
    // The difficulty was never set on this setup, so its flag leaves the stored 2 in place, just
    // as Drift leaves the stored type at 1.
    s.Write(RaceSetup::TypePart | RaceSetup::DifficultyPart | RaceSetup::PaintPart);
    EXPECT_EQ(PrefStore::GetInt(keys::RaceTypeDb), 1);
    EXPECT_EQ(PrefStore::GetInt(keys::DifficultyDb), 2);
    EXPECT_FALSE(PrefStore::HasKey(keys::Key(keys::PlyerMatSelDB, 0)));
    // A boat of 0 is still stored as it is: it means no boat confirmed.
    s.Write(RaceSetup::BoatPart);
    // MenuBoat answers 1 for a missing key too, so only this check shows that the 0 was really
    // written.
    EXPECT_TRUE(PrefStore::HasKey(keys::SelectedBoat));
    EXPECT_EQ(RaceSetup::Read().MenuBoat(), 1);
}

}  // namespace
