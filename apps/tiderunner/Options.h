#pragma once
// The command line of the tiderunner executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace tiderunner {

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    uint64_t seed = 1;
    std::string dataDir;
    std::string scene;  // name or build index; empty = boot scene
    std::optional<int> memoryMb;
    std::optional<engine::Platform> platform;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    bool dumpPrefs = false;
    bool dumpScene = false;
    int windowWidth = 1280, windowHeight = 720;
    bool windowSizeGiven = false;
    std::string screenshot;  // PNG of the last frame, written at exit
    std::optional<float> sceneScale;  // 3D resolution against the window's; unset: the renderer's choice
    std::string script;      // a scripted play-through
    bool autoplay = false;   // the bot plays a race from the boot scene

    // The services: how the house adverts answer (fill|nofill|fail|skip), and device facts.
    std::string ads = "fill";
    std::optional<engine::NetworkReachability> network;
    std::optional<bool> storeInstalled;
    std::optional<std::string> operatingSystem;
    int raceType = 0, laps = 3, boats = 5, difficulty = 0, level = 1, boat = 1;
    int classic = 0;  // with autoplay: classic race 1..6 instead of a race of the main game
};

enum class ParseResult { Run, Exit0, Error };

// Parses argv. On an error, `message` holds one line naming the flag.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& out, std::string& message);

}  // namespace tiderunner
