#pragma once
// The game's one window: SDL2 with an OpenGL 3.3 core context, resizable,
// F11 toggles fullscreen, vsync when the driver offers it.
#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;
    bool gles = false;  // an OpenGL ES 3.0 context instead of GL 3.3 core (checks the phone path)
    std::string title = "Tiderunner";
};

class Window {
public:
    // Opens the window and makes its context current. Logs and returns false
    // when no display or no GL 3.3 is available.
    static bool Open(const WindowOptions& options = {});
    static void Close();
    static bool isOpen();
    static SDL_Window* handle();

    // Drawable size in pixels.
    static int width();
    static int height();
    static bool fullscreen();
    static void SetFullscreen(bool on);
    static void ToggleFullscreen();
    static void Swap();

    // Handles every pending event: quit requests, F11, focus loss and gain
    // (the world's application pause), resizes (the device's screen size);
    // each event is then given to the hook. Returns false once the window
    // was asked to close.
    static bool PumpEvents(const std::function<void(const SDL_Event&)>& hook = {});
    static bool focused();

    // Cursor lock: hides the mouse cursor over the window for the frame in
    // which it is asked (ask every frame to keep it hidden). The next
    // PumpEvents applies the frame's answer: hidden when asked, shown again
    // when not. Harmless without a window.
    static void LockCursor();
    static bool cursorLockRequested();
};

}  // namespace engine
