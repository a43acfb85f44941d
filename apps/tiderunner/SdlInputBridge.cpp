/*
 * Translates SDL events into calls on the engine's Input. FeedSdlEvent picks the case by event
 * type, and the helpers above it turn SDL's key, button and axis codes into the engine's and its
 * positions into screen pixels. Nothing is remembered between events here; what is held or pressed
 * lives in Input. Events and codes without a counterpart are dropped.
 */
#include "SdlInputBridge.h"

#include <SDL.h>

#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace tiderunner {

using namespace engine;

namespace {

// Scancodes name a key's place on the keyboard, not the letter printed on it, so controls stay in
// the same place on other layouts. The runs are mapped by offset, which needs the engine's Key
// values to be consecutive and in the same order: SDL_SCANCODE_C is A + 2 and becomes Key::A + 2.
// Unmapped keys give Key::None.
Key FromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    // SDL places 0 after 9, on the number row and on the keypad alike, so both zeros are left to
    // the switch.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (s - SDL_SCANCODE_KP_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_KP_0: return Key::Keypad0;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the Android back key
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// Returns false for a button the engine has no use for, such as the guide button, and then leaves
// `out` untouched.
bool FromPadButton(Uint8 b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
        default: return false;
    }
}

// `sign` turns SDL's downward stick axes into upward ones; triggers and horizontal axes keep
// theirs. It is set even when the result is false, but `out` is not.
bool FromPadAxis(Uint8 a, GamepadAxis& out, float& sign) {
    sign = 1.f;
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; sign = -1.f; return true;  // SDL: +Y is down
        case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; sign = -1.f; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
        default: return false;
    }
}

// Window coordinates (+Y down) are in window units; the UI works in drawable
// pixels (+Y up). They differ on high-density screens.
Vector2 ToScreen(int x, int y) {
    // Null when no GL window is current; the scale then stays 1 and window units are taken as
    // pixels.
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    float sx = 1.f, sy = 1.f;
    if (w) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        // Keeps a window without a size from causing a division by zero.
        if (ww > 0 && wh > 0) {
            // With a 1280x720 window on a 2560x1440 drawable both factors are 2, so a pointer at
            // (100, 50) becomes (200, 100) before WindowToScreen turns it to +Y up.
            sx = static_cast<float>(dw) / static_cast<float>(ww);
            sy = static_cast<float>(dh) / static_cast<float>(wh);
        }
    }
    return Input::WindowToScreen({static_cast<float>(x) * sx, static_cast<float>(y) * sy}, Device::screenHeight());
}

// SDL gives finger positions as fractions of the window, 0 to 1, so they are multiplied by the
// screen size and need no window-to-drawable factor. On a 1280x720 screen (0.5, 0.25) becomes
// (640, 180), still +Y down, before the conversion.
Vector2 FingerToScreen(float nx, float ny) {
    return Input::WindowToScreen({nx * static_cast<float>(Device::screenWidth()), ny * static_cast<float>(Device::screenHeight())},
                                 Device::screenHeight());
}

}  // namespace

// Call it on the thread where the window's GL context is current, since ToScreen looks that window
// up to scale mouse positions.
void FeedSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends further key-down events; dropping them makes one press reach Input
            // once. Repeated characters still come through SDL_TEXTINPUT.
            if (e.key.repeat) break;
            const Key k = FromScancode(e.key.keysym.scancode);
            if (k != Key::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        // Typed text is a separate event in UTF-8, after layout and shift are applied, so one key
        // press can feed both a key and a text.
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
            Input::FeedMouseMove(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches. Without this test a tap would count as a
            // click and as a touch.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers the buttons left 1, middle 2, right 3; the engine gets left 0, right 1,
            // middle 2. Extra side buttons fall into 2 as well.
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            // The position goes first, so the press or release is handled where it happened even
            // if no motion event came before it.
            Input::FeedMouseMove(ToScreen(e.button.x, e.button.y));
            Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            // Wheel values are scroll steps, not a position, so they skip ToScreen.
            Input::FeedMouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) Input::FeedMouseLeft();
            break;
        case SDL_FINGERDOWN:
            // SDL's finger id has 64 bits and is cut to an int. Down, motion and up cut it the
            // same way, so one finger keeps one id from start to end.
            Input::FeedTouchDown(static_cast<int>(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::FeedTouchMove(static_cast<int>(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Input::FeedTouchUp(static_cast<int>(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_CONTROLLERDEVICEADDED: Input::FeedGamepadConnected(true); break;
        case SDL_CONTROLLERDEVICEREMOVED: Input::FeedGamepadConnected(false); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            // `b` is unset until FromPadButton returns true, so it must not be read outside this
            // condition.
            if (FromPadButton(e.cbutton.button, b)) Input::FeedGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis a;
            float sign;
            // SDL axes run from -32768 to 32767, so full right gives exactly 1 and full left about
            // -1.00003, a hair past -1. Triggers start at 0 and give 0 to 1. No dead zone is
            // applied here.
            if (FromPadAxis(e.caxis.axis, a, sign))
                Input::FeedGamepadAxis(a, sign * static_cast<float>(e.caxis.value) / 32767.f);
            break;
        }
        case SDL_SENSORUPDATE: {
            // A real accelerometer reports m/s^2; the game reads gravity in g.
            const float g = 9.80665f;
            // A device at rest reads about 9.8 m/s^2 in total, which becomes a vector of length
            // about 1.
            Input::FeedAcceleration({e.sensor.data[0] / g, e.sensor.data[1] / g, e.sensor.data[2] / g});
            break;
        }
        default: break;
    }
}

}  // namespace tiderunner
