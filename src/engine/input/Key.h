#pragma once
// Keyboard keys, game pad buttons and axes, touch phases, and their names
// ("A", "Space", "LeftShift", "KeypadEnter", "F11", ...) as scripts and
// settings spell them.
#include <string_view>

namespace engine {

// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, KeypadEnter, Tab, Backspace, Delete, Home, End,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class GamepadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

// clang-format on

// Sticks run -1..1 with +Y up (push forward); triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Names: letters "A".."Z", digits "0".."9", "Keypad0".."Keypad9", "Up", "Down",
// "Left", "Right" (also "UpArrow"...), "Space", "Escape", "Return" (also
// "Enter"), "KeypadEnter", "Tab", "Backspace", "Delete", "Home", "End",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
// "RightAlt", "F1".."F12". Matching ignores case.
bool ParseKey(std::string_view name, Key& out);
const char* KeyName(Key key);

}  // namespace engine
