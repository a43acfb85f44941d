#pragma once
// A bot that plays the game as a player would: from the boot scene it waits
// for the menu, clicks through the menu's own buttons to set the race up
// (the garage first when the chosen boat is owned), lets the player's boat
// be driven by its AI driver once the start word is shown, and reports the
// result when the result screen opens.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BotPlan.h"

namespace tiderunner {

struct AutoplaySetup {
    int raceType = 0;    // 0 circuit, 1 checkpoints, 2 lap knockout (the menu's values)
    int laps = 3;        // 2..5
    int boats = 5;       // 3..5, the player's included
    int difficulty = 0;  // 0 easy, 1 medium, 2 hard
    int level = 1;       // 1..12
    int boat = 1;        // 1..9
};

// Parses the names used on the command line; false for an unknown name.
bool ParseRaceType(const std::string& name, int& out);
bool ParseDifficulty(const std::string& name, int& out);
const char* RaceTypeName(int raceType);
const char* DifficultyName(int difficulty);

class Autoplay : public BotPlan {
public:
    // `started`: when the program began, the start of the run `realtime` counts.
    explicit Autoplay(AutoplaySetup setup,
                      std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

    // resultLine(): "race: level=... realtime=..." once the result screen opened.

private:
    void Plan();
    void Then(std::string what, Action action);
    void Click(const std::string& path);
    void ClickIfActive(const std::string& path, const std::string& button);
    // Several dialogs answered in one step, top first.
    void ClickIfActive(std::vector<std::pair<std::string, std::string>> dialogs);

    AutoplaySetup setup_;
    int patience_ = 0;  // of the steps planned next
    int cashBefore_ = 0;
};

}  // namespace tiderunner
