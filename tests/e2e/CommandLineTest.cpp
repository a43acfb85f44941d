// The tiderunner executable as a person runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sqlite3.h>

#include "engine/prefs/DataFolderLock.h"

#include "RunTiderunner.h"

namespace fs = std::filesystem;

namespace {
using e2e::RunResult;
using e2e::Tiderunner;

// Drives the real executable through its flags, scripts and bot, and judges it by exit code,
// printed text and what is left in the data folder. The fixture gives each test its own folder; a
// test that needs earlier progress first plays a small script into it, then starts the run it
// checks. Exit code 0 means the run completed, 1 that it could not go on or a script expectation
// failed, and 2 that a flag, value or script was refused.
int Lines(const std::string& s) {
    int n = 0;
    // Counts newlines, so a last line without one is not counted: "a\nb" gives 1.
    for (char c : s) n += c == '\n';
    return n;
}

// dir_ is not created by the fixture, so a first run also has to cope with a folder that does not
// exist yet. Tests that put files there themselves must create it first.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tr-cli-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string DataDir() const { return "--data-dir " + dir_.string(); }
    // A file in the data folder with this text; returns its path.
    std::string WriteFile(const char* name, const char* text) const {
        // dir_ must already exist, because fopen does not create folders. The file is closed
        // before the path is returned, so the game reads the full text.
        const fs::path p = dir_ / name;
        FILE* f = std::fopen(p.c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
        return p.string();
    }
    // Runs a script of stored values into the data directory before a run.
    void StoreFirst(const std::string& name, const char* script) {
        fs::create_directories(dir_);
        // Values go in through the game's own script command, so they are stored the way the game
        // stores them. A failed ASSERT leaves only this helper; a caller that must stop as well
        // wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(Tiderunner("--headless --script " + WriteFile(name.c_str(), script) + " " + DataDir()).code, 0);
    }
    fs::path dir_;
};
}  // namespace

TEST_F(CommandLine, BadFlagsAndValuesGiveOneLineAndExitCode2) {
    struct Case {
        const char* args;
        const char* names;
    };
    // The second column is the flag the message has to name. The rows cover an unknown flag, text
    // where a number belongs, values out of range, and flags that do not fit together, such as
    // --autoplay with --scene.
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--frames abc", "--frames"},
        {"--frames 0", "--frames"},
        {"--seconds -3", "--seconds"},
        {"--memory-mb lots", "--memory-mb"},
        {"--platform amiga", "--platform"},
        {"--log-level loud", "--log-level"},
        {"--seed x1", "--seed"},
        {"--scene Atlantis --headless", "--scene"},
        {"--laps 3", "--laps"},  // autoplay flags need --autoplay
        {"--autoplay --laps 9", "--laps"},
        {"--autoplay --boats 2", "--boats"},
        {"--autoplay --level 13", "--level"},
        {"--autoplay --boat 0", "--boat"},
        {"--autoplay --race-type drag", "--race-type"},
        {"--autoplay --difficulty insane", "--difficulty"},
        {"--autoplay --scene 3", "--scene"},
        {"--window 12x", "--window"},
        {"--scene-scale 0.1", "--scene-scale"},
        {"--scene-scale full", "--scene-scale"},
    };
    for (const auto& c : cases) {
        // Adds the arguments to any failure message, since the checks below are the same for each
        // row.
        SCOPED_TRACE(c.args);
        const RunResult r = Tiderunner(std::string(c.args) + " " + DataDir());
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(Lines(r.out), 1) << r.out;
        EXPECT_NE(r.out.find(c.names), std::string::npos) << r.out;
    }
}

// The refused values and script files here contain control bytes or odd spacing, and the message
// must stay on one line of plain ASCII even if it quotes them.
TEST_F(CommandLine, ValuesThatCannotBeUsedGiveOnePrintableLineNamingTheFlag) {
    fs::create_directories(dir_);
    const fs::path binary = dir_ / "binary.txt";
    {
        FILE* f = std::fopen(binary.c_str(), "wb");
        // Written with a byte count because the text contains a zero byte, where fputs would stop.
        std::fwrite("\x01\x02wait\xff\x1b[31m\nclick\0x\n", 1, 20, f);
        std::fclose(f);
    }
    const fs::path odd = dir_ / "odd.txt";
    {
        FILE* f = std::fopen(odd.c_str(), "wb");
        // Here the command word is valid and only its value is bad: a terminal escape sequence and
        // a byte that is not valid UTF-8.
        std::fputs("wait \x1b[2J\xff\n", f);
        std::fclose(f);
    }
    // Added row by row and not in the loop, because some rows pass a --data-dir of their own.
    const std::string data = DataDir();
    // The executable serves as a path that surely exists and is a regular file, so it can neither
    // be a data folder nor hold one.
    const std::string file = std::string(TR_BIN_DIR) + "/tiderunner";
    struct Case {
        std::string args;
        const char* names;
    };
    // The quotes and $(printf ...) are shell syntax: ' 5' arrives as one argument with a leading
    // space, '' as an empty one, and printf makes the tab and escape bytes. A parser such as
    // strtod accepts inf, nan and 1e308, so refusing them takes a check beyond parsing.
    const Case cases[] = {
        {"--seconds inf " + data, "--seconds"},
        {"--seconds 1e308 " + data, "--seconds"},
        {"--seconds nan " + data, "--seconds"},
        {"--seconds ' 5' " + data, "--seconds"},
        {"--frames 99999999999 " + data, "--frames"},
        {"--data-dir " + file, "--data-dir"},  // a file, not a folder
        {"--data-dir ''", "--data-dir"},
        {"--data-dir " + file + "/inside", "--data-dir"},        // cannot be made
        {"--script " + dir_.string() + " " + data, "--script"},  // a folder
        {"--script '' " + data, "--script"},
        {"--script " + binary.string() + " " + data, "--script"},
        {"--script " + odd.string() + " " + data, "--script"},
        {"--scene '' " + data, "--scene"},
        {"--scene ' 2' " + data, "--scene"},
        {"--scene \"$(printf '2\\t')\" " + data, "--scene"},
        {"--frames \"$(printf '\\033[2J')\" " + data, "--frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = Tiderunner("--headless " + c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(Lines(r.out), 1) << r.out;
        EXPECT_NE(r.out.find(c.names), std::string::npos) << r.out;
        // Stops before the last byte, the closing newline. Writing i + 1 < size() also keeps the
        // loop from running on empty output, where size() - 1 would wrap around. The accepted
        // bytes are 0x20 to 0x7e.
        for (size_t i = 0; i + 1 < r.out.size(); ++i)
            EXPECT_TRUE(r.out[i] >= 0x20 && r.out[i] < 0x7f) << "byte " << i << " of " << r.out;
    }
}

TEST_F(CommandLine, HelpListsTheFlags) {
    const RunResult r = Tiderunner("--help");
    EXPECT_EQ(r.code, 0);
    // A sample of the flags, not the full list; a new flag does not have to be added here.
    for (const char* flag : {"--headless", "--seconds", "--data-dir", "--dump-prefs", "--memory-mb"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(CommandLine, HeadlessBootReachesTheMenuAndStoresTheDeviceClass) {
    // 1024 MB must store LowerDvc as 1, while 4096 MB below must leave it unset. The script test
    // further down covers 2000 MB, which stores 2.
    const RunResult low = Tiderunner("--headless --seconds 6 --memory-mb 1024 --dump-prefs " + DataDir());
    EXPECT_EQ(low.code, 0) << low.out;
    EXPECT_NE(low.out.find("boot: company splash"), std::string::npos) << low.out;
    EXPECT_NE(low.out.find("LowerDvc int 1\n"), std::string::npos) << low.out;
    EXPECT_NE(low.out.find("scene: 1 Menu\n"), std::string::npos) << low.out;
    EXPECT_TRUE(fs::exists(dir_ / "prefs.db"));

    // Without this the LowerDvc value of the first run would still be in the save, and the check
    // for its absence would fail.
    fs::remove_all(dir_);
    const RunResult big = Tiderunner("--headless --seconds 6 --memory-mb 4096 --dump-prefs " + DataDir());
    EXPECT_EQ(big.code, 0);
    EXPECT_EQ(big.out.find("LowerDvc"), std::string::npos) << big.out;
    EXPECT_NE(big.out.find("scene: 1 Menu\n"), std::string::npos);
}

TEST_F(CommandLine, StartSceneAndSceneDump) {
    // Scene numbers and level numbers are one apart: scene 1 is the menu, so scene 5 is Level04.
    const RunResult level = Tiderunner("--headless --frames 3 --scene 5 " + DataDir());
    EXPECT_EQ(level.code, 0) << level.out;
    EXPECT_NE(level.out.find("scene: 5 Level04\n"), std::string::npos) << level.out;
    const RunResult boot = Tiderunner("--headless --frames 2 --scene Boot --dump-scene " + DataDir());
    EXPECT_EQ(boot.code, 0) << boot.out;
    // The leading newline ties each match to the start of a line, so the full object path has to
    // match and not just its end. After two frames the dump must show the company splash with 1
    // and the game splash with 0.
    EXPECT_NE(boot.out.find("\nSplash 1 SplashScript\n"), std::string::npos) << boot.out;
    EXPECT_NE(boot.out.find("\nCanvas/CompanySplash 1 "), std::string::npos) << boot.out;
    EXPECT_NE(boot.out.find("\nCanvas/GameSplash 0 "), std::string::npos) << boot.out;
}

TEST_F(CommandLine, CorruptSaveIsMovedAsideNotLost) {
    fs::create_directories(dir_);
    {
        // Plain text in place of a database makes the save unreadable for SQLite.
        FILE* f = std::fopen((dir_ / "prefs.db").c_str(), "w");
        std::fputs("definitely not a database", f);
        std::fclose(f);
    }
    const RunResult r = Tiderunner("--headless --frames 2 --memory-mb 1024 --dump-prefs " + DataDir());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("moved it to"), std::string::npos) << r.out;
    // Counts names that start with the prefix: rfind with position 0 can match only at the
    // beginning. Exactly one file must have been set aside, so the old content is kept and not
    // moved twice.
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir_))
        aside += e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

// Shows the three ways a script can end: 0 when its expectations hold, 1 when one fails, 2 when a
// line cannot be understood. The last two must name the file and line.
TEST_F(CommandLine, ScriptsPlayHeadlessAndReportFailuresByLine) {
    fs::create_directories(dir_);
    // The cash value has to survive the change from the boot scene to the menu. LowerDvc 2 follows
    // from the 2000 MB passed below.
    const std::string good = WriteFile("good.txt",
                                       "set-pref CashDB int 1500\n"
                                       "# the boot scene hands over to the menu\n"
                                       "wait 1.5\n"
                                       "expect-scene 1\n"
                                       "expect-pref CashDB 1500\n"
                                       "expect-pref LowerDvc 2\n");
    const RunResult ok = Tiderunner("--headless --memory-mb 2000 --script " + good + " " + DataDir());
    EXPECT_EQ(ok.code, 0) << ok.out;
    EXPECT_NE(ok.out.find("scene: 1 Menu"), std::string::npos) << ok.out;

    // The script is well formed but its second line expects scene 4, which is not where the boot
    // scene leads, so the report must point at bad.txt:2.
    const std::string bad = WriteFile("bad.txt", "wait 1\nexpect-scene 4\n");
    const RunResult failed = Tiderunner("--headless --script " + bad + " " + DataDir());
    EXPECT_EQ(failed.code, 1) << failed.out;
    EXPECT_NE(failed.out.find("bad.txt:2"), std::string::npos) << failed.out;

    // "soon" is not a number, so the script is refused with 2 like a bad flag value, not with 1
    // like a failed expectation.
    const std::string broken = WriteFile("broken.txt", "wait soon\n");
    const RunResult refused = Tiderunner("--headless --script " + broken + " " + DataDir());
    EXPECT_EQ(refused.code, 2) << refused.out;
    EXPECT_NE(refused.out.find("broken.txt:1"), std::string::npos) << refused.out;
}

TEST_F(CommandLine, ScriptsRunUntilTheirLastLineHasFinishedAndTypeText) {
    fs::create_directories(dir_);
    // The script starts after the first frame; then 1 s and 5 s of waiting at 60 frames a second.
    const RunResult waits =
        Tiderunner("--headless --script " + WriteFile("waits.txt", "wait 1\nwait 5\n") + " " + DataDir());
    EXPECT_EQ(waits.code, 0) << waits.out;
    // 1 + 60 + 300 = 361 frames, and 361 / 60 = 6.017, printed as 6.02. A run that stopped when
    // the last wait began, and not when it ended, would report far fewer.
    EXPECT_NE(waits.out.find("ran 361 frames, 6.02 s of game time\n"), std::string::npos) << waits.out;

    // The wait gives the name panel time to be there before the first click. The typed name has a
    // space, hence the quotes, and a letter outside ASCII.
    const std::string name = WriteFile("name.txt",
                                       "set-pref PolicyCheckDB int 1\n"
                                       "wait 4\n"
                                       "click Canvas/PlayerNamePanel/Box/EnterPlyerName\n"
                                       "type \"Zoë Marin\"\n"
                                       "press Return 0.1\n"
                                       "wait 0.2\n"
                                       "click Canvas/PlayerNamePanel/Box/StartButton\n");
    const RunResult typed = Tiderunner("--headless --dump-prefs --script " + name + " " + DataDir());
    EXPECT_EQ(typed.code, 0) << typed.out;
    // The stored name must match byte for byte, including the two UTF-8 bytes of the accented
    // letter.
    EXPECT_NE(typed.out.find("\nPlayerName string Zoë Marin\n"), std::string::npos) << typed.out;
}

TEST_F(CommandLine, AutoplayWinsLevelOneAndPaysTheEasyPrize) {
    // Only the seed is given, so the race line below also fixes the defaults: level 1, circuit, 3
    // laps, 5 boats, easy, boat 1.
    const RunResult r = Tiderunner("--headless --autoplay --seed 1 " + DataDir());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("race: level=1 type=circuit laps=3 boats=5 difficulty=easy boat=1 place=1/5 time="),
              std::string::npos)
        << r.out;
    // Checked apart from the start of the line because the race time between them is not compared.
    EXPECT_NE(r.out.find(" cash=+1000 next=1 result=win realtime="), std::string::npos) << r.out;
}

// The slowest boat against the hard field on level 7: beaten in a circuit
// race, knocked out in a lap knockout (whatever place it held then).
TEST_F(CommandLine, AutoplaySaysWhetherTheRaceWasLostOrThePlayerKnockedOut) {
    // Opens level 7 on hard. Without it the run would end with code 1 and the locked message, as
    // AutoplayOnALockedLevelSaysSo expects.
    StoreFirst("unlock.txt", "set-pref HUnlockedLevel7 int 1\nwait 0.1\n");
    struct Case {
        const char* args;
        const char* ending;
    };
    // Both endings pay nothing and open nothing; they differ in result=lost against result=out.
    // The first run therefore adds no cash or level that could affect the second, which uses the
    // same folder.
    const Case cases[] = {
        {"--race-type circuit --laps 2", " cash=+0 next=0 result=lost realtime="},
        {"--race-type knockout", " cash=+0 next=0 result=out realtime="},
    };
    for (const Case& c : cases) {
        const RunResult r = Tiderunner(std::string("--headless --autoplay --seed 2 --level 7 --difficulty hard ") +
                                       c.args + " " + DataDir());
        // Losing is not an error: the exit code says that the race reached its result, not who
        // won.
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("race: level=7 type="), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.ending), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(CommandLine, AutoplayReachesTheResultOfCheckpointAndKnockoutRaces) {
    // The keys with E open levels on easy, the difficulty both runs use by default. One script
    // opens both levels, since the two runs share the folder.
    StoreFirst("unlock.txt", "set-pref EUnlockedLevel3 int 1\nset-pref EUnlockedLevel5 int 1\nwait 0.1\n");
    // No seed is given and no place is checked: this test asks only that such races get to a
    // result line.
    const RunResult checkpoints = Tiderunner("--headless --autoplay --race-type checkpoints --level 3 " + DataDir());
    EXPECT_EQ(checkpoints.code, 0) << checkpoints.out;
    EXPECT_NE(checkpoints.out.find("race: level=3 type=checkpoints laps=3 boats=5 difficulty=easy"), std::string::npos)
        << checkpoints.out;
    // With 4 boats the knockout must report 3 laps, although no --laps flag is given.
    const RunResult knockout =
        Tiderunner("--headless --autoplay --race-type knockout --level 5 --boats 4 " + DataDir());
    EXPECT_EQ(knockout.code, 0) << knockout.out;
    // Lap knockout runs one lap fewer than there are boats.
    EXPECT_NE(knockout.out.find("race: level=5 type=knockout laps=3 boats=4 difficulty=easy"), std::string::npos)
        << knockout.out;
    // Matches any place out of four, so the player may win or be knocked out.
    EXPECT_NE(knockout.out.find("/4 time="), std::string::npos) << knockout.out;
}

// Saved progress from earlier races: enough cash for a boat raises the new-boat
// notice over the menu, which the bot closes as a player would.
TEST_F(CommandLine, AutoplayRacesWithTheNewBoatNoticeUp) {
    StoreFirst("rich.txt", "set-pref CashDB int 20000\nset-pref SetPlayerName int 1\nwait 0.1\n");
    const RunResult r = Tiderunner("--headless --autoplay --seed 1 " + DataDir());
    EXPECT_EQ(r.code, 0) << r.out;
    // The same seed and race as in AutoplayWinsLevelOneAndPaysTheEasyPrize, so first place is
    // expected here too, with the notice closed on the way.
    EXPECT_NE(r.out.find("race: level=1 type=circuit laps=3 boats=5 difficulty=easy boat=1 place=1/5"),
              std::string::npos)
        << r.out;
}

TEST_F(CommandLine, AutoplayOnALockedLevelSaysSo) {
    // Level 7 is a valid value, unlike 13 in the bad flags test, so the refusal comes from saved
    // progress: exit code 1, not 2. The fresh folder holds no unlocked level.
    const RunResult r = Tiderunner("--headless --autoplay --level 7 --difficulty hard " + DataDir());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("level 7 is locked on hard"), std::string::npos) << r.out;
}

TEST_F(CommandLine, AutoplayClosesTheNewBoatNoticeAsAPlayerWould) {
    // Enough for boat 2: the notice opens.
    ASSERT_NO_FATAL_FAILURE(StoreFirst("rich.txt", "set-pref CashDB int 20000\nwait 0.1\n"));
    // The locked level ends the run right after the menu's last click.
    const RunResult r = Tiderunner("--headless --autoplay --level 7 --difficulty hard " + DataDir());
    EXPECT_EQ(r.code, 1) << r.out;
    // This check sets the test apart: the exit code and the locked message are the same when no
    // notice is up.
    EXPECT_EQ(r.out.find("covered by"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level 7 is locked on hard"), std::string::npos) << r.out;
}

TEST_F(CommandLine, ASecondGameOnTheDataFolderSaysSoAndLeavesTheFirstItsProgress) {
    // The lock is taken before any game has run here, so the folder has to be made by hand.
    fs::create_directories(dir_);
    engine::DataFolderLock first;  // stands for a game already running on the folder
    // An ASSERT, because without the lock the run below would simply start and the rest would
    // prove nothing.
    ASSERT_EQ(first.Acquire(dir_.string()), engine::DataFolderLock::Result::Held);
    const RunResult second = Tiderunner("--headless --frames 2 " + DataDir());
    EXPECT_EQ(second.code, 1) << second.out;
    EXPECT_EQ(Lines(second.out), 1) << second.out;
    // The message must name the process holding the lock, which here is the test itself, hence
    // getpid().
    EXPECT_NE(second.out.find("another game (process " + std::to_string(getpid()) + ") is using the data folder"),
              std::string::npos)
        << second.out;
    // The refused game must stop before it opens the save, so no prefs.db may appear.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db"));
    // The same command succeeds once the lock is released, which shows that the lock alone stopped
    // the second game.
    first.Release();
    EXPECT_EQ(Tiderunner("--headless --frames 2 " + DataDir()).code, 0);
}

TEST_F(CommandLine, ASaveLockedByAnotherProgramIsNeitherMovedNorPlayedOnEmpty) {
    // Leaves a real save with a recognisable value, which the last run must find again.
    ASSERT_NO_FATAL_FAILURE(StoreFirst("cash.txt", "set-pref CashDB int 31337\nwait 0.1\n"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "prefs.db").c_str(), &other), SQLITE_OK);
    // In SQLite's exclusive locking mode a connection keeps its file lock after COMMIT. The save
    // therefore stays locked until this connection is closed, with no transaction left open.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const RunResult locked = Tiderunner("--headless --frames 2 --dump-prefs " + DataDir());
    // Closing gives up the lock, which the last run needs in order to open the save.
    sqlite3_close(other);
    EXPECT_EQ(locked.code, 1) << locked.out;
    // A single line although --dump-prefs was given: the game must stop and not carry on with an
    // empty store.
    EXPECT_EQ(Lines(locked.out), 1) << locked.out;
    EXPECT_NE(locked.out.find("is locked by another program"), std::string::npos) << locked.out;
    // A locked save must not be treated like a corrupt one, which is moved to a name with this
    // suffix.
    for (auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    const RunResult after = Tiderunner("--headless --frames 2 --dump-prefs " + DataDir());
    EXPECT_EQ(after.code, 0) << after.out;
    // The original value is back, so the refused run neither replaced nor emptied the save.
    EXPECT_NE(after.out.find("CashDB int 31337\n"), std::string::npos) << after.out;
}
