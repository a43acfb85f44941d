/*
 * Holds the quit flag, the headless flag and the data path as process-wide values that callers set
 * and read; a quit request is only remembered here.
 */
#include "engine/device/Application.h"

#include <cstdlib>

namespace engine {

namespace {
bool gQuit = false;
bool gHeadless = true;
std::string& DataPath() {
    static std::string p;
    return p;
}
}  // namespace

void Application::Quit() { gQuit = true; }
bool Application::quitRequested() { return gQuit; }
void Application::ResetQuit() { gQuit = false; }
bool Application::isHeadless() { return gHeadless; }
void Application::SetHeadless(bool h) { gHeadless = h; }
const std::string& Application::dataPath() { return DataPath(); }
void Application::SetDataPath(const std::string& dir) { DataPath() = dir; }

std::string Application::DefaultDataPath() {
    // An unset or empty variable falls through to the next choice; with neither set, the path is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tiderunner";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tiderunner";
    return ".tiderunner";
}

}  // namespace engine
