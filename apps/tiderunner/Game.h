#pragma once
// Runs the game with the given options; returns the process exit code.
#include <string>
#include <vector>

namespace tiderunner {

int RunGame(const std::vector<std::string>& args);

}  // namespace tiderunner
