/*
 * Turns the command-line words into an Options record, or into one line of text that says why they
 * can't be used. CLI11 splits the line and checks the fixed word lists, while most numbers arrive
 * as plain text in local strings and are converted afterwards by the checks in ParseOptions. Those
 * checks run one after another and the first failure ends the parse with its message. Options not
 * given keep the defaults set in Options.h.
 */
#include "Options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>

#include "engine/core/Printable.h"

#include "Autoplay.h"

namespace tiderunner {

namespace {
// The longest run a limit may ask for: a day of game time.
constexpr double kMaxSeconds = 24 * 60 * 60;
// A day at 60 frames a second, 86,400 * 60 = 5,184,000. That fits a 32-bit long, so the cast into
// o.frames loses nothing.
constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
}  // namespace

// Expects args without the program name. Flags and some strings are bound straight to fields of
// `o` and the rest is copied in as each check passes, so after Error or Exit0 `o` may be partly
// filled and should not be used to run.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& o, std::string& message) {
    CLI::App app{"Tiderunner: arcade boat racing", "tiderunner"};
    app.set_help_flag("--help,-h", "Print this help and exit");
    app.allow_extras(false);

    // Numbers are taken as text so that the checks below decide what counts as a number and can
    // quote the exact input in the message.
    std::string seconds, frames, memory, seed;
    std::string platform, logLevel;
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of game time");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames");
    app.add_flag("--headless", o.headless, "Run without a window, as fast as possible");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator");
    auto* dataDirOpt =
        app.add_option("--data-dir", o.dataDir, "Folder of the save data (default: the user's data folder)");
    auto* sceneOpt =
        app.add_option("--scene", o.scene, "Start in this scene (name or build index) instead of the boot scene");
    auto* memoryOpt = app.add_option("--memory-mb", memory, "Pretend the device has this much memory (MB)");
    // IsMember runs inside app.parse, so a wrong word ends in the ParseError handler and the code
    // after the parse sees one of these four.
    auto* platformOpt = app.add_option("--platform", platform, "Pretend to run on android|ios|editor|desktop")
                            ->check(CLI::IsMember({"android", "ios", "editor", "desktop"}));
    // The list also takes "warn", which the help text doesn't mention.
    auto* logOpt = app.add_option("--log-level", logLevel, "debug|info|warning|error|off")
                       ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}));
    app.add_flag("--dump-prefs", o.dumpPrefs, "At exit, print every stored key: KEY int|float|string VALUE");
    app.add_flag("--dump-scene", o.dumpScene, "At exit, print the active scene's objects");
    std::string raceType, laps, boats, difficulty, level, boat;
    app.add_flag("--autoplay", o.autoplay, "A bot plays one race from the boot scene and prints its result");
    auto* raceTypeOpt = app.add_option("--race-type", raceType, "Autoplay: circuit|checkpoints|knockout");
    auto* lapsOpt = app.add_option("--laps", laps, "Autoplay: laps, 2 to 5");
    auto* boatsOpt = app.add_option("--boats", boats, "Autoplay: boats in the race, 3 to 5");
    auto* difficultyOpt = app.add_option("--difficulty", difficulty, "Autoplay: easy|medium|hard");
    auto* levelOpt = app.add_option("--level", level, "Autoplay: level, 1 to 12");
    auto* boatOpt = app.add_option("--boat", boat, "Autoplay: boat, 1 to 9 (raced when owned)");
    std::string classic;
    auto* classicOpt =
        app.add_option("--classic", classic, "Autoplay: classic race 1 to 6 (1-3 first list, 4-6 second)");
    std::string window;
    auto* windowOpt = app.add_option("--window", window, "Window (and screen) size WxH, e.g. 1280x720");
    app.add_option("--screenshot", o.screenshot, "At exit, write a PNG of the last frame drawn");
    app.add_option("--scene-scale", o.sceneScale,
                   "3D resolution against the window's, 0.25 to 1 (default 0.75 on a software renderer, else 1)")
        ->check(CLI::Range(0.25, 1.0));
    auto* scriptOpt = app.add_option("--script", o.script, "Play a script (waits, clicks, key presses, expectations)");
    app.add_option("--ads", o.ads, "How the house adverts answer: fill|nofill|fail|skip (default fill)")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "skip"}));
    std::string network, store, os;
    auto* networkOpt = app.add_option("--network", network, "Pretend the network is none|carrier|wifi")
                           ->check(CLI::IsMember({"none", "carrier", "wifi"}));
    auto* storeOpt = app.add_option("--store", store, "Pretend the Android store app is installed: yes|no")
                         ->check(CLI::IsMember({"yes", "no"}));
    auto* osOpt = app.add_option("--os", os, "Pretend the operating system reports this description");

    // CLI11 reads a vector from its back, so the words go in reversed: `--frames 10` is passed as
    // {"10", "--frames"}. In the given order, a value would be met before its option.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to come first; the other way
        // round, --help would end as an error.
        message = app.help();
        return ParseResult::Exit0;
    } catch (const CLI::ParseError& e) {
        message = engine::Printable(e.what(), 200);
        return ParseResult::Error;
    }
    // Fills `message` and returns Error, so a check can fail in one statement. `--laps 9` gives
    // "--laps: expected a whole number from 2 to 5, got '9'".
    auto bad = [&](const char* flag, const std::string& v, const char* want) {
        message = std::string(flag) + ": expected " + want + ", got '" + engine::Printable(v) + "'";
        return ParseResult::Error;
    };
    try {
        // stod stores here how many characters it used. It stops quietly at the first one it can't
        // read, so "10s" gives 2 against a size of 3 and is refused.
        size_t used = 0;
        if (*secondsOpt) {
            // An option tests true when it was given on the command line. stod also accepts "nan"
            // and "inf" and skips leading blanks: !(v > 0) catches NaN, where v <= 0 would not,
            // and the isspace test refuses " 5". An empty text throws here, before front() is
            // reached.
            const double v = std::stod(seconds, &used);
            if (used != seconds.size() || !(v > 0) || !std::isfinite(v) || v > kMaxSeconds ||
                std::isspace(static_cast<unsigned char>(seconds.front())))
                return bad("--seconds", seconds,
                           fmt::format("a number of seconds above 0 and at most {:.0f}", kMaxSeconds).c_str());
            o.seconds = v;
        }
    } catch (const std::exception&) {
        // Reached when stod finds no number at all, as in "" or "abc", or one outside the range of
        // a double, such as "1e999".
        return bad("--seconds", seconds, "a positive number of seconds");
    }
    // Accepts plain digits within lo..hi, so "+5", "-1", " 5" and "2.5" fail. `out` is also
    // written when the number is out of range, so callers must read it only after true.
    auto wholeNumber = [](const std::string& v, long long lo, long long hi, long long& out) {
        // Eighteen digits always fit a long long, so stoll below can't throw for overflow.
        if (v.empty() || v.size() > 18) return false;
        for (char c : v)
            if (c < '0' || c > '9') return false;
        out = std::stoll(v);
        return out >= lo && out <= hi;
    };
    // Shared by the checks below; each one copies it out before the next overwrites it.
    long long n = 0;
    if (*framesOpt) {
        if (!wholeNumber(frames, 1, kMaxFrames, n))
            return bad("--frames", frames, fmt::format("a whole number from 1 to {}", kMaxFrames).c_str());
        o.frames = static_cast<long>(n);
    }
    if (*memoryOpt) {
        // The upper bound, 1 << 24 = 16,777,216, fits an int, so the cast below is exact.
        if (!wholeNumber(memory, 1, 1 << 24, n)) return bad("--memory-mb", memory, "a memory size in MB (1 or more)");
        o.memoryMb = static_cast<int>(n);
    }
    if (*windowOpt) {
        const size_t x = window.find('x');
        long long w = 0, h = 0;
        // For "1280x720" the x is at 4, leaving "1280" and "720". The split is at the first x, so
        // "1280x720x2" leaves "720x2", which fails the digit test. The npos test must stay first,
        // since x + 1 would wrap to 0 without it.
        if (x == std::string::npos || !wholeNumber(window.substr(0, x), 64, 16384, w) ||
            !wholeNumber(window.substr(x + 1), 64, 16384, h))
            return bad("--window", window, "a size WxH such as 1280x720");
        o.windowWidth = static_cast<int>(w);
        o.windowHeight = static_cast<int>(h);
        // Tells an explicit 1280x720 from the same size left as the default.
        o.windowSizeGiven = true;
    }
    // Options that make no sense without the bot. If several are given without --autoplay, the
    // message names the first in this table's order, not in the order typed.
    const std::pair<CLI::Option*, const char*> autoplayOnly[] = {
        {raceTypeOpt, "--race-type"}, {lapsOpt, "--laps"}, {boatsOpt, "--boats"},    {difficultyOpt, "--difficulty"},
        {levelOpt, "--level"},        {boatOpt, "--boat"}, {classicOpt, "--classic"}};
    for (const auto& [opt, flag] : autoplayOnly)
        if (*opt && !o.autoplay) {
            message = std::string(flag) + ": only with --autoplay";
            return ParseResult::Error;
        }
    if (*raceTypeOpt && !ParseRaceType(raceType, o.raceType))
        return bad("--race-type", raceType, "circuit, checkpoints or knockout");
    if (*difficultyOpt && !ParseDifficulty(difficulty, o.difficulty))
        return bad("--difficulty", difficulty, "easy, medium or hard");
    // One row per numeric race option: where its text is, the range allowed and the field to fill.
    // A new one needs a row here and, to be tied to the bot, one in autoplayOnly. `--boats 6`
    // fails with "a whole number from 3 to 5".
    const struct {
        CLI::Option* opt;
        const std::string* text;
        const char* flag;
        int lo, hi;
        int* out;
    } ranges[] = {{lapsOpt, &laps, "--laps", 2, 5, &o.laps},
                  {boatsOpt, &boats, "--boats", 3, 5, &o.boats},
                  {levelOpt, &level, "--level", 1, 12, &o.level},
                  {boatOpt, &boat, "--boat", 1, 9, &o.boat},
                  {classicOpt, &classic, "--classic", 1, 6, &o.classic}};
    for (const auto& r : ranges) {
        // Not given: the field keeps its default.
        if (!*r.opt) continue;
        if (!wholeNumber(*r.text, r.lo, r.hi, n))
            return bad(r.flag, *r.text, fmt::format("a whole number from {} to {}", r.lo, r.hi).c_str());
        *r.out = static_cast<int>(n);
    }
    namespace fs = std::filesystem;
    // Passing an error_code makes the filesystem calls return false on failure instead of
    // throwing, so a path that can't be examined is not refused here.
    std::error_code ec;
    // Like `bad`, for a value that is well formed but names the wrong kind of thing.
    auto isNot = [&](const char* flag, const std::string& v, const char* what) {
        message = std::string(flag) + ": '" + engine::Printable(v) + "' is " + what;
        return ParseResult::Error;
    };
    if (*dataDirOpt) {
        // A folder that doesn't exist yet is accepted; an empty name or an existing path that
        // isn't a folder is refused.
        if (o.dataDir.empty()) return bad("--data-dir", o.dataDir, "a folder");
        if (fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec))
            return isNot("--data-dir", o.dataDir, "a file, not a folder");
    }
    if (*scriptOpt) {
        if (o.script.empty()) return bad("--script", o.script, "a script file");
        // Whether the script exists is not tested here, only that the name isn't empty or a
        // folder.
        if (fs::is_directory(o.script, ec)) return isNot("--script", o.script, "a folder, not a script file");
    }
    if (*sceneOpt) {
        bool plain = !o.scene.empty();
        // Allows '!' to '~', so no blanks or control characters. Bytes above 0x7F fail whether
        // char is signed (they are negative) or unsigned (they are too big).
        for (char c : o.scene) plain = plain && c > ' ' && c < 0x7F;
        if (!plain) return bad("--scene", o.scene, "a scene name or build index");
    }
    // Runs after the check above, so an empty --scene has already been refused instead of slipping
    // through as "no scene".
    if (o.autoplay && !o.scene.empty()) {
        message = "--scene: autoplay starts at the boot scene";
        return ParseResult::Error;
    }
    if (*seedOpt) {
        // Zero is a valid seed. The 18-digit limit of wholeNumber takes effect before 1 << 62
        // does, so the largest seed is 999999999999999999.
        if (!wholeNumber(seed, 0, (1LL << 62), n)) return bad("--seed", seed, "a whole number");
        o.seed = static_cast<uint64_t>(n);
    }
    if (*platformOpt) {
        // `p` has no starting value and the parse result isn't looked at: this relies on
        // ParsePlatform knowing each word in the IsMember list of --platform. Change the two
        // together. The same goes for --log-level and --network below.
        engine::Platform p;
        engine::Device::ParsePlatform(platform, p);
        o.platform = p;
    }
    if (*logOpt) engine::Log::ParseLevel(logLevel, o.logLevel);
    if (*networkOpt) {
        engine::NetworkReachability reach;
        engine::Device::ParseNetwork(network, reach);
        o.network = reach;
    }
    // The parser let through just "yes" or "no", so anything but "yes" means no. Without the
    // option the field stays unset, a third state apart from false.
    if (*storeOpt) o.storeInstalled = store == "yes";
    // Free text, taken as typed; even an empty description counts as given.
    if (*osOpt) o.operatingSystem = os;
    return ParseResult::Run;
}

}  // namespace tiderunner
