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
#include "engine/core/Object.h"

namespace game {
class Statistics;
}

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
// How the race ended for the player: "out" when knocked or timed out, "win"
// when it finished first, "lost" otherwise.
const char* RaceResultName(bool finished, bool knockedOut, int place);

class Autoplay : public BotPlan {
public:
    // `started`: when the program began, the start of the run `realtime` counts.
    explicit Autoplay(AutoplaySetup setup,
                      std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

    // resultLine(): "race: level=... result=win|lost|out realtime=..." once the
    // result screen opened. In a checkpoint race the log also says how many
    // checkpoints the boat passed and the least time it had left on reaching one
    // (the finish line counts as the last).

private:
    void Plan();
    void Then(std::string what, Action action);
    void Click(const std::string& path);
    void ClickIfActive(const std::string& path, const std::string& button);
    // Several dialogs answered in one step, top first.
    void ClickIfActive(std::vector<std::pair<std::string, std::string>> dialogs);
    void WatchCheckpointClock(const game::Statistics* player);
    void ReportCheckpointClock() const;

    // The player's race statistics, looked up again only once the race replaced them.
    game::Statistics* Player();

    AutoplaySetup setup_;
    engine::Ref<game::Statistics> player_;
    int patience_ = 0;  // of the steps planned next
    int cashBefore_ = 0;
    // The checkpoint race's clock as the bot saw it, frame by frame.
    bool clockSeen_ = false;
    float leastLeft_ = 0.f;
    int leastBefore_ = 0;
    int checkpointsPassed_ = 0;
};

}  // namespace tiderunner
