#pragma once
// The desktop shell: the same frame as the headless shell, in a window and
// on the real clock: window events (and input) -> World::Frame(dt) -> draw
// -> swap. It also installs the UI drawing (UiRenderer), the desktop's
// vibration and open-URL back ends, and opens the sound device.
#include <functional>
#include <string>

#include "engine/app/HeadlessShell.h"
#include "engine/render/Window.h"

union SDL_Event;

namespace engine {

struct DesktopOptions {
    WindowOptions window;
    // When set, each frame advances by this much game time instead of the
    // measured time (reproducible screenshots).
    float fixedFrameTime = 0.f;
    int maxFps = 0;              // frame cap without vsync (0: none)
    std::string screenshotPath;  // written from the last frame drawn
    bool sound = true;           // open the sound device (silent when there is none)
};

class DesktopShell {
public:
    // INPUT HOOK: every SDL event reaches this after the window has seen it.
    // The input module feeds its keys, pointers and pads from here.
    static std::function<void(const SDL_Event&)>& eventHook();

    // Opens the window (false from Run's caller's view when it cannot: check
    // Window::isOpen afterwards) and runs frames until a limit is reached,
    // the application quits or afterFrame returns false. Returns the number
    // of frames run, or -1 when no window could be opened.
    static long Run(const LoopLimits& limits, const std::function<bool()>& afterFrame = {},
                    const DesktopOptions& options = {});

    // Writes the last frame drawn as a PNG (captured before the swap).
    static bool Screenshot(const std::string& path);
    // Asks for the next frame to be captured and written.
    static void RequestScreenshot(const std::string& path);

    // Draws one frame of the world now (used by Run, tests and tools).
    static void DrawNow();
    // Keeps the next drawn frame in memory for Screenshot.
    static void CaptureNextFrame();

    static void InstallDeviceServices();
    static void RemoveDeviceServices();
};

}  // namespace engine
