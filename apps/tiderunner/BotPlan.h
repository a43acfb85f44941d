#pragma once
// The step list both bots play: each step is tried once a frame until it is
// done, and the bot gives up when a step waits longer than its patience. A
// click closes the new-boat notice first when it has opened over the menu,
// as a player would.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tiderunner {

class BotPlan {
public:
    // Once per frame, after the world's frame. False once the run is over
    // (the result line is ready, or the bot gave up).
    bool Update();
    bool succeeded() const { return succeeded_; }
    const std::string& resultLine() const { return result_; }
    const std::string& error() const { return error_; }

protected:
    explicit BotPlan(std::chrono::steady_clock::time_point started) : wallStart_(started) {}
    enum class Step { Done, Wait };
    using Action = std::function<Step()>;

    void Then(std::string what, Action action, int patience);
    // Clicks the active object at `path` (waiting up to a second for it).
    void Click(const std::string& path, int patience);
    // Ends the run with `why` (logged); always false.
    bool Fail(const std::string& why);
    // Ends the run with its result line.
    void Succeed(std::string line);
    int stepFrames() const { return stepFrames_; }
    bool over() const { return over_; }
    std::chrono::steady_clock::time_point wallStart() const { return wallStart_; }

private:
    struct Entry {
        std::string what;
        Action action;
        int patience;  // frames the step may wait before the bot gives up
    };
    std::vector<Entry> steps_;
    size_t next_ = 0;
    int stepFrames_ = 0;
    bool succeeded_ = false, over_ = false;
    std::string result_, error_;
    std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace tiderunner
