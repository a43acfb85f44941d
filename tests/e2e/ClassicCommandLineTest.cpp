// The classic races from the command line: --scene reaches them, and the
// bot wins the first race from the boot scene through the menus.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "RunTiderunner.h"

namespace fs = std::filesystem;

namespace {
using e2e::RunResult;
using e2e::Tiderunner;

// Runs the game headless and checks its exit code and printed lines for the classic menu and
// races. Each test gets a data folder of its own, removed before and after, so saved progress
// cannot pass from one test to another. DataDir supplies the flag that points a run at that
// folder. The tests expect 0 for a completed run, 1 for a locked race and 2 for refused arguments.
class ClassicCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's folders. The folder is only cleared, not created.
        dir_ = fs::temp_directory_path() / ("tr-classic-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string DataDir() const { return "--data-dir " + dir_.string(); }
    fs::path dir_;
};
}  // namespace

TEST_F(ClassicCommandLine, SceneReachesTheClassicMenuAndEachRace) {
    // A scene can be given by name or by number, and both must print the same line: "LegacyMenu"
    // and "14" each give scene 14.
    const struct {
        const char* arg;
        const char* shown;
    } scenes[] = {{"LegacyMenu", "scene: 14 LegacyMenu"}, {"14", "scene: 14 LegacyMenu"},
                  {"LegacyA1", "scene: 15 LegacyA1"},     {"17", "scene: 17 LegacyA3"},
                  {"LegacyB1", "scene: 18 LegacyB1"},     {"LegacyB3", "scene: 20 LegacyB3"}};
    for (const auto& s : scenes) {
        const RunResult r = Tiderunner(std::string("--headless --seconds 1 --scene ") + s.arg + " " + DataDir());
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(s.shown), std::string::npos) << r.out;
    }
}

TEST_F(ClassicCommandLine, AutoplayWinsTheFirstClassicRaceAndOpensTheNext) {
    const RunResult r = Tiderunner("--headless --autoplay --classic 1 --seed 1 --dump-prefs " + DataDir());
    EXPECT_EQ(r.code, 0) << r.out;
    // The race time lies between this fragment and the next and is not compared, so a different
    // time alone does not fail the test.
    EXPECT_NE(r.out.find("classic: race=LegacyA1 level=1 rings=0 ship=0 place=1/4 time="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" score=+100 complete=1 unlocked=2 realtime="), std::string::npos) << r.out;
    // The dumped preferences must agree with the result line: +100 from a fresh folder gives 100,
    // and unlocked=2 gives 2.
    EXPECT_NE(r.out.find("Score int 100\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("levelslockAA int 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene: 15 LegacyA1"), std::string::npos) << r.out;  // on the level-complete panel
}

TEST_F(ClassicCommandLine, AutoplayOnALockedClassicRaceSaysSoAndBadValuesAreRefused) {
    // In a fresh folder the third race is still locked. The arguments are valid, so the run ends
    // with 1 and not 2.
    const RunResult locked = Tiderunner("--headless --autoplay --classic 3 " + DataDir());
    EXPECT_EQ(locked.code, 1) << locked.out;
    EXPECT_NE(locked.out.find("classic race LegacyA3 is locked"), std::string::npos) << locked.out;
    // 7 and 0 are outside the accepted race numbers; the last row is refused because --classic
    // comes without --autoplay.
    for (const char* bad : {"--autoplay --classic 7", "--autoplay --classic 0", "--classic 1"}) {
        const RunResult r = Tiderunner(std::string("--headless ") + bad + " " + DataDir());
        EXPECT_EQ(r.code, 2) << bad << "\n" << r.out;
        EXPECT_NE(r.out.find("--classic"), std::string::npos) << r.out;
    }
}
