// Adverts, rewards and reminders through the executable, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunTiderunner.h"

namespace fs = std::filesystem;

namespace {

using e2e::RunResult;
using e2e::Tiderunner;

// Plain substring search with no notion of lines. Callers that need a whole line put a newline on
// both sides, as in "\nCashDB int 2100\n"; without the last one, a stored 21000 would match
// "CashDB int 2100" too.
bool Has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

// The first-launch dialogs of a fresh install, answered; the daily reward pays 100.
constexpr const char* kFirstLaunch =
    "wait 4\n"
    "click Canvas/PrivacyDialog/Box/AcceptButton\n"
    "click Canvas/PlayerNamePanel/Box/StartButton\n"
    "click Canvas/DailyRewradPanel/Box/ClaimButton\n"
    "expect-pref CashDB 100\n";

// Gives each test a private data directory. DataDir and Script both point into it, so one command
// line makes the executable read its script and keep its stored state in the same place, and a
// test can open the files a run leaves there.
class Services : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps tests that run at the same time in separate processes
        // out of each other's directories.
        dir_ = fs::temp_directory_path() / ("tr-services-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory of the same name left by an earlier process would bring its stored keys
        // along, and the run would no longer be a first launch.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string DataDir() const { return "--data-dir " + dir_.string(); }
    // Each call overwrites the same flow.script, so only the latest text can be played. The stream
    // is a temporary that closes at the end of its statement, so the text is on disk before the
    // returned option reaches the executable.
    std::string Script(const std::string& text) const {
        const fs::path path = dir_ / "flow.script";
        std::ofstream(path) << text;
        return "--script " + path.string();
    }
    fs::path dir_;
};

}  // namespace

TEST_F(Services, FirstLaunchStoresTheAdvertGate) {
    struct Case {
        const char* args;
        const char* keys[3];
    };
    // Each row holds the extra flags and the three dump lines they must lead to. The newlines tie
    // a key to its whole line, so "ADSafeDB int 0" can't match inside a longer name or number.
    const Case cases[] = {
        {"", {"\nCheckOnceDB1 int 1\n", "\nPServicesDB int 1\n", "\nADSafeDB int 0\n"}},  // no store on a desktop
        {"--platform android", {"\nCheckOnceDB1 int 1\n", "\nPServicesDB int 0\n", "\nADSafeDB int 0\n"}},
        {"--platform android --memory-mb 512", {"\nPServicesDB int 0\n", "\nADSafeDB int 1\n", "\nLowerDvc int 1\n"}},
        {"--platform android --store no", {"\nPServicesDB int 1\n", "\nADSafeDB int 0\n", "\nCheckOnceDB1 int 1\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The cases share one directory. Without this the second case would start from the keys
        // the first one stored and wouldn't be a first launch.
        fs::remove_all(dir_ / "prefs.db");
        const RunResult r = Tiderunner(std::string("--headless --seconds 5 --dump-prefs ") + c.args + " " + DataDir());
        EXPECT_EQ(r.code, 0) << r.out;
        for (const char* key : c.keys) EXPECT_TRUE(Has(r.out, key)) << key << "\n" << r.out;
    }
}

// Both runs begin with the same dialogs and the 100 they pay. With an ad to show, the clip is up 1
// s after the click and gone 6 s later, and the cash has gone from 100 to 600. With none, the
// notice opens within 0.1 s and the cash stays at 100.
TEST_F(Services, MenuFreeCashPaysAfterTheClipOrSaysNoVideo) {
    const RunResult fill =
        Tiderunner("--headless --platform android --ads fill " + DataDir() + " " +
                   Script(std::string(kFirstLaunch) + "click Canvas/MenuPanel/FreeCashButton\n"
                                                      "wait 1\n"
                                                      "expect-active HouseAds/RewardedClip 1\n"
                                                      "wait 6\n"
                                                      "expect-active HouseAds/RewardedClip 0\n"
                                                      "expect-pref CashDB 600\n"
                                                      "expect-text Canvas/CoinsPanel/CashText 600\n"));
    EXPECT_EQ(fill.code, 0) << fill.out;
    std::ifstream log(dir_ / "ads.jsonl");
    std::string line;
    int rewarded = 0;
    while (std::getline(log, line)) {
        // With exceptions turned off, a malformed line parses to a discarded value that is no
        // object, so the assertion below reports the line itself.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        // The comparison adds 0 or 1. Both fields must match, so a reward event logged for another
        // format isn't counted, and a missing field reads as an empty string.
        rewarded += j.value("event", "") == "rewarded" && j.value("format", "") == "rewarded";
    }
    EXPECT_EQ(rewarded, 1);

    // The second run clicks through the first-launch dialogs again and expects exactly 100, so the
    // keys and the 600 of the first run have to go.
    fs::remove_all(dir_ / "prefs.db");
    const RunResult none = Tiderunner("--headless --platform android --ads nofill " + DataDir() + " " +
                                      Script(std::string(kFirstLaunch) + "click Canvas/MenuPanel/FreeCashButton\n"
                                                                         "wait 0.1\n"
                                                                         "expect-active Canvas/VideoNotAvailable 1\n"
                                                                         "expect-pref CashDB 100\n"
                                                                         "click Canvas/VideoNotAvailable/Box/OkButton\n"
                                                                         "expect-active Canvas/VideoNotAvailable 0\n"));
    EXPECT_EQ(none.code, 0) << none.out;
}

// The interstitial is closed before the cash panel is used. The panel then shows the prize of
// 1000, and 2000 once the video has been watched; the stored 2100 is 100 more than that.
TEST_F(Services, WonRaceDoubledByTheVideoAfterAutoplay) {
    const RunResult r =
        Tiderunner("--headless --autoplay --seed 2 --platform android --ads fill --dump-prefs " + DataDir() + " " +
                   Script("wait 0.5\n"
                          "expect-active HouseAds/Interstitial 1\n"
                          "click HouseAds/Interstitial/Card/CloseButton\n"
                          "expect-text Canvas/CashUIPanel/CashAddText 1000\n"
                          "click Canvas/CashUIPanel/DoubleReward/RewardButton\n"
                          "wait 7\n"
                          "expect-text Canvas/CashUIPanel/CashAddText 2000+\n"
                          "expect-pref CashDB 2100\n"));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "race: level=1 type=circuit laps=3 boats=5 difficulty=easy boat=1 place=1/5")) << r.out;
    EXPECT_TRUE(Has(r.out, " cash=+1000 next=1 ")) << r.out;  // the race's own prize; the video adds the rest
    EXPECT_TRUE(Has(r.out, "\nCashDB int 2100\n")) << r.out;
}

TEST_F(Services, PauseAndReturnOnAndroidLeaveFourReminders) {
    const std::string flow = Script("wait 4\napp-pause 1\nwait 0.5\napp-pause 0\nwait 0.5\n");
    const RunResult android = Tiderunner("--headless --platform android " + DataDir() + " " + flow);
    EXPECT_EQ(android.code, 0) << android.out;
    std::ifstream in(dir_ / "notifications.json");
    // A file that is absent or broken gives a discarded value here instead of an exception, and
    // the next assertion fails with the program's output.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object() && j.contains("pending")) << android.out;
    // Asserted, not just expected: the loop below reads four entries by index, and a missing one
    // would come back as null, which can't be converted to double.
    ASSERT_EQ(j["pending"].size(), 4u);
    const double days[] = {1, 7, 15, 30};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(j["pending"][i]["delayDays"].get<double>(), days[i]);
    EXPECT_EQ(j["pending"][2]["title"], "Long Time No See?");

    // Clears everything, not just prefs.db, because a notifications.json from the Android run
    // would defeat the check at the end. The script file goes with it, so the desktop run writes
    // it again.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const RunResult desktop =
        Tiderunner("--headless " + DataDir() + " " + Script("wait 4\napp-pause 1\nwait 0.5\napp-pause 0\nwait 0.5\n"));
    EXPECT_EQ(desktop.code, 0) << desktop.out;
    EXPECT_FALSE(fs::exists(dir_ / "notifications.json"));
}

TEST_F(Services, ExpectationCutOffByTheRunsEndFails) {
    const RunResult r =
        Tiderunner("--headless --seconds 1 " + DataDir() + " " + Script("wait 5\nexpect-pref CashDB 0\n"));
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(Has(r.out, "flow.script:2: expect-pref CashDB 0\n  found: never ran")) << r.out;
}

TEST_F(Services, BadServiceFlagsExitWithCode2) {
    // The first three have a value that isn't accepted, the last has no value at all.
    for (const char* args : {"--ads maybe", "--network fast", "--store perhaps", "--ads"}) {
        SCOPED_TRACE(args);
        const RunResult r = Tiderunner(std::string("--headless ") + args);
        EXPECT_EQ(r.code, 2) << r.out;
        // Cuts the case at its first space, so "--ads maybe" looks for "--ads" in the message. For
        // the bare "--ads" find returns npos, and substr then keeps the whole string.
        EXPECT_TRUE(Has(r.out, std::string(args).substr(0, std::string(args).find(' ')))) << r.out;
    }
    const RunResult help = Tiderunner("--help");
    for (const char* flag : {"--ads", "--network", "--store", "--os"}) EXPECT_TRUE(Has(help.out, flag)) << flag;
}
