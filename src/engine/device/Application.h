#pragma once
// Application-wide services: quitting, the data directory, and the run's mode.
#include <string>

namespace engine {

class Application {
public:
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
    static bool isHeadless();
    static void SetHeadless(bool headless);
    static const std::string& dataPath();
    static void SetDataPath(const std::string& dir);
    // The user's data directory: $XDG_DATA_HOME/tiderunner or ~/.local/share/tiderunner.
    static std::string DefaultDataPath();
};

}  // namespace engine
