#pragma once
// The headless shell: the same loop with no window and no GL, at a fixed
// frame time, as fast as the machine goes.
#include <functional>
#include <optional>

namespace engine {

struct LoopLimits {
    float frameTime = 1.f / 60.f;
    std::optional<long> maxFrames;
    std::optional<double> maxSeconds;  // of game time (unscaled)
};

class HeadlessShell {
public:
    // Runs frames until a limit is reached, the application quits, or
    // afterFrame returns false. Returns the number of frames run.
    static long Run(const LoopLimits& limits, const std::function<bool()>& afterFrame = {});
};

}  // namespace engine
