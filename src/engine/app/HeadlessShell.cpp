/*
 * Steps the world by a fixed frame time; quit and both limits are tested before a frame and
 * afterFrame after it, so a limit of 0 frames runs nothing.
 */
#include "engine/app/HeadlessShell.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"

namespace engine {

long HeadlessShell::Run(const LoopLimits& limits, const std::function<bool()>& afterFrame) {
    World& w = World::Get();
    long frames = 0;
    while (!Application::quitRequested()) {
        if (limits.maxFrames && frames >= *limits.maxFrames) break;
        // The slack keeps rounding in the summed frame times from adding one more frame.
        if (limits.maxSeconds && Time::unscaledTime() >= *limits.maxSeconds - 1e-6) break;
        w.Frame(limits.frameTime);
        ++frames;
        if (afterFrame && !afterFrame()) break;
    }
    return frames;
}

}  // namespace engine
