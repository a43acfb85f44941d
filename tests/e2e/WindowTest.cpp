// The game in a real window (a private Xvfb when no display is set): a
// scripted player clicks a menu button with the pointer and checks the
// stored key it writes, and the run leaves a screenshot of what it showed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {
int RunTiderunner(const std::string& args, std::string& out) {
    // The leak checker stops every thread at exit, the GL driver's among them,
    // and under a loaded machine its tracer can crash on them; the headless
    // runs of the same program check for leaks, this one checks the window.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(TR_BIN_DIR) + "/tiderunner " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(Window, ScriptClicksAButtonAndTheScreenshotShowsTheMenu) {
    std::string why;
    if (!testing_support::EnsureDisplay(why)) GTEST_SKIP() << why;
    const fs::path dir = fs::temp_directory_path() / ("tr-window-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "accept.txt", shot = dir / "menu.png";
    std::ofstream(script) << "wait 4\n"
                             "expect-active Canvas/PrivacyDialog 1\n"
                             "click Canvas/PrivacyDialog/Box/AcceptButton\n"
                             "expect-pref PolicyCheckDB 1\n"
                             "expect-active Canvas/PrivacyDialog 0\n";
    std::string out;
    const int code = RunTiderunner("--window 1280x720 --script " + script.string() + " --screenshot " + shot.string() +
                                       " --data-dir " + dir.string(),
                                   out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("window 1280x720"), std::string::npos) << out;  // it really ran in a window
    ASSERT_TRUE(fs::exists(shot)) << out;
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(fs::file_size(shot), 20000u);  // a drawn menu, not an empty frame
    fs::remove_all(dir);
}
