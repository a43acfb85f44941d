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

class Autoplay {
public:
    // `started`: when the program began, the start of the run `realtime` counts.
    explicit Autoplay(AutoplaySetup setup,
                      std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

    // Once per frame, after the world's frame. False once the run is over
    // (the result line is ready, or the bot gave up).
    bool Update();
    bool succeeded() const { return succeeded_; }
    // "race: level=... realtime=..." once the result screen opened.
    const std::string& resultLine() const { return result_; }
    const std::string& error() const { return error_; }

private:
    enum class Step { Done, Wait };
    using Action = std::function<Step()>;
    void Plan();
    void Then(std::string what, Action action);
    void Click(const std::string& path);
    void ClickIfActive(const std::string& path, const std::string& button);
    // Several dialogs answered in one step, top first.
    void ClickIfActive(std::vector<std::pair<std::string, std::string>> dialogs);
    bool Fail(const std::string& why);

    AutoplaySetup setup_;
    struct Entry {
        std::string what;
        Action action;
        int patience;  // frames the step may wait before the bot gives up
    };
    std::vector<Entry> steps_;
    size_t next_ = 0;
    int patience_ = 0;
    int stepFrames_ = 0;
    int cashBefore_ = 0;
    bool succeeded_ = false;
    bool over_ = false;
    std::string result_, error_;
    std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace tiderunner
