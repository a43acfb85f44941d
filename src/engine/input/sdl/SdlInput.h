#pragma once
// Feeds the desktop window's SDL events into Input: keys, typed text, the
// mouse, touches, game controllers and a tilt sensor when the device has one.
// Install it on the desktop shell's event hook:
//   SdlInput::Start();
//   DesktopShell::eventHook() = [](const SDL_Event& e) { SdlInput::Feed(e); };
// Window positions are converted to Input's screen pixels (origin
// bottom-left, +Y up) using the drawable size, so high-DPI windows map right.
#include "engine/input/Key.h"

union SDL_Event;

namespace engine {

class SdlInput {
public:
    // Opens the game-controller subsystem, starts text input and, when the
    // machine has no accelerometer, turns on tilt emulation.
    static void Start();
    static void Stop();
    // Returns whether the event was an input event.
    static bool Feed(const SDL_Event& event);
    // SDL key code (SDL_Keycode) to our key; false for keys the game does not use.
    static bool MapKey(int sdlKeycode, Key& out);
};

}  // namespace engine
