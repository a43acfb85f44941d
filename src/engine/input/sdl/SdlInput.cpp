/*
 * Turns SDL events into calls to Input's Feed functions, translating key codes, button numbers,
 * axis ranges and coordinates into the engine's own. Start goes first and decides between a real
 * accelerometer and emulated tilt; Feed then takes one event at a time, and Stop releases the
 * devices. Finger ids, open pads and the sensor sit in one static State that outlives single
 * events, because later events refer back to what earlier ones opened or numbered.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Owns the SDL handles: Stop closes whatever is still open, and Feed closes a pad when it is
// removed. Pads are keyed by joystick instance id because the removal event carries that id. A
// null accelerometer means no sensor was opened.
struct State {
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> our finger id (lowest free)
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    SDL_Sensor* accelerometer = nullptr;
};

State& St() {
    static State s;
    return s;
}

// Window coordinates (points, +Y down) to screen pixels (+Y up).
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    // On high-DPI displays a window has more pixels than points, so positions are scaled before
    // the flip to +Y up. With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200,
    // 100). If the window is unknown or a size is zero, the scale stays 1, which also avoids
    // dividing by zero.
    float sx = 1.f, sy = 1.f;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            sx = static_cast<float>(dw) / static_cast<float>(ww);
            sy = static_cast<float>(dh) / static_cast<float>(wh);
        }
    }
    return Input::WindowToScreen({static_cast<float>(x) * sx, static_cast<float>(y) * sy}, Device::screenHeight());
}

Vector2 FingerToScreen(float nx, float ny) {
    // SDL gives finger positions as fractions of the window with +Y down, hence 1 - ny: on a
    // screen 1000 pixels high, ny = 0.25 becomes y = 750.
    return {nx * static_cast<float>(Device::screenWidth()), (1.f - ny) * static_cast<float>(Device::screenHeight())};
}

// Looks up the engine id of an SDL finger. With create set, an unknown finger is given an id;
// otherwise it yields -1, so a stray move or lift does not start a touch.
int FingerId(SDL_FingerID sdl, bool create) {
    auto& f = St().fingers;
    if (auto it = f.find(sdl); it != f.end()) return it->second;
    if (!create) return -1;
    // Takes the smallest id not in use, which keeps ids small and reuses them: with fingers 0, 1
    // and 2 down, lifting 1 makes the next new finger 1 again.
    int id = 0;
    while (std::any_of(f.begin(), f.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
    f[sdl] = id;
    return id;
}

// Returns false and leaves out untouched for buttons that GamepadButton does not have.
bool MapPadButton(Uint8 b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = GamepadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = GamepadButton::RightStick;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

void FeedPadAxis(Uint8 axis, Sint16 raw) {
    // Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, so the
    // result is clamped to keep the stick range at -1..1.
    const float v = std::max(-1.f, static_cast<float>(raw) / 32767.f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            Input::FeedGamepadAxis(GamepadAxis::LeftX, v);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            Input::FeedGamepadAxis(GamepadAxis::LeftY, -v);
            break;  // SDL: +Y down
        case SDL_CONTROLLER_AXIS_RIGHTX:
            Input::FeedGamepadAxis(GamepadAxis::RightX, v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            Input::FeedGamepadAxis(GamepadAxis::RightY, -v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Triggers are defined as 0..1, so a negative reading is cut to 0.
            Input::FeedGamepadAxis(GamepadAxis::LeftTrigger, std::max(0.f, v));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            Input::FeedGamepadAxis(GamepadAxis::RightTrigger, std::max(0.f, v));
            break;
        default:
            break;
    }
}

}  // namespace

// Each range below is mapped by offset, which needs both the SDL codes and the Key enumerators to
// be consecutive and in the same order: SDLK_c - SDLK_a is 2, and Key::A + 2 is Key::C. Reordering
// Key would silently remap the keyboard. Returns false without touching out when the code has no
// Key.
bool SdlInput::MapKey(int code, Key& out) {
    if (code >= SDLK_a && code <= SDLK_z) {
        out = static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
        return true;
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        out = static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
        return true;
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        out = static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
        return true;
    }
    // SDL places keypad 0 after keypad 9, whereas Key has Keypad0 first, so only 1 to 9 can go by
    // offset and 0 is handled in the switch.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        out = static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDLK_KP_1));
        return true;
    }
    switch (code) {
        case SDLK_KP_0:
            out = Key::Keypad0;
            return true;
        case SDLK_UP:
            out = Key::UpArrow;
            return true;
        case SDLK_DOWN:
            out = Key::DownArrow;
            return true;
        case SDLK_LEFT:
            out = Key::LeftArrow;
            return true;
        case SDLK_RIGHT:
            out = Key::RightArrow;
            return true;
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_ESCAPE:
            out = Key::Escape;
            return true;
        case SDLK_AC_BACK:
            out = Key::Escape;
            return true;  // the phone's back key
        case SDLK_RETURN:
            out = Key::Return;
            return true;
        case SDLK_KP_ENTER:
            out = Key::KeypadEnter;
            return true;
        case SDLK_TAB:
            out = Key::Tab;
            return true;
        case SDLK_BACKSPACE:
            out = Key::Backspace;
            return true;
        case SDLK_DELETE:
            out = Key::Delete;
            return true;
        case SDLK_HOME:
            out = Key::Home;
            return true;
        case SDLK_END:
            out = Key::End;
            return true;
        case SDLK_LSHIFT:
            out = Key::LeftShift;
            return true;
        case SDLK_RSHIFT:
            out = Key::RightShift;
            return true;
        case SDLK_LCTRL:
            out = Key::LeftControl;
            return true;
        case SDLK_RCTRL:
            out = Key::RightControl;
            return true;
        case SDLK_LALT:
            out = Key::LeftAlt;
            return true;
        case SDLK_RALT:
            out = Key::RightAlt;
            return true;
        default:
            return false;
    }
}

void SdlInput::Start() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    // SDL sends SDL_TEXTINPUT events only while text input is active; they are the source of the
    // typed text passed to FeedText.
    SDL_StartTextInput();
    // Stops at the first accelerometer that opens; if opening one fails, the pointer stays null
    // and the search goes on. Pads are not opened here, since SDL announces them through
    // device-added events that Feed handles.
    for (int i = 0; i < SDL_NumSensors() && !St().accelerometer; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) St().accelerometer = SDL_SensorOpen(i);
    Input::SetAccelerometerEmulation(St().accelerometer == nullptr);
}

void SdlInput::Stop() {
    // Handles are closed before the state is replaced, because clearing the maps and pointer first
    // would lose them. The fresh State also drops finger ids, so numbering restarts at 0.
    for (auto& [id, pad] : St().pads) SDL_GameControllerClose(pad);
    if (St().accelerometer) SDL_SensorClose(St().accelerometer);
    St() = State{};
    SDL_StopTextInput();
}

// Returns false for events that are ignored, so nothing reaches Input from them. Must be called
// after Start for sensor events to have an opened device to match.
bool SdlInput::Feed(const SDL_Event& e) {
    Key key = Key::None;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat events are dropped so that holding a key feeds a single press rather
            // than a series of them.
            if (e.key.repeat || !MapKey(e.key.keysym.sym, key)) return false;
            Input::FeedKey(key, e.type == SDL_KEYDOWN);
            return true;
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            return true;
        case SDL_MOUSEMOTION:
            // SDL can synthesize mouse events from touches; feeding those too would report one
            // finger both as a touch and as the mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // already fed as a finger
            Input::FeedMouseMove(ToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            if (b < 0) return false;
            // The position goes first so that the button change applies where the click happened,
            // even if no motion event preceded it.
            Input::FeedMouseMove(ToScreen(e.button.windowID, e.button.x, e.button.y));
            Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            Input::FeedMouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_LEAVE) return false;
            Input::FeedMouseLeft();
            return true;
        case SDL_FINGERDOWN:
            // Only a finger going down may create an id; motion and lift events look up the one
            // assigned here.
            Input::FeedTouchDown(FingerId(e.tfinger.fingerId, true), FingerToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION: {
            const int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) return false;
            Input::FeedTouchMove(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            const int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) return false;
            // The id is released only after the lift has been fed, making it available to the next
            // finger that goes down.
            Input::FeedTouchUp(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
            St().fingers.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event, which is a device index, unlike in the removal event, where it is an
            // instance id. The instance id is therefore asked from the opened pad and used as the
            // map key.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                St().pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                Input::FeedGamepadConnected(true);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = St().pads.find(e.cdevice.which); it != St().pads.end()) {
                SDL_GameControllerClose(it->second);
                St().pads.erase(it);
            }
            // The pad state stays connected while another pad remains open; removing one of two
            // pads feeds nothing here.
            if (St().pads.empty()) Input::FeedGamepadConnected(false);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Axis and button events are passed on without regard to which pad sent them, so
            // several pads act together as the one pad that Input exposes.
            FeedPadAxis(e.caxis.axis, e.caxis.value);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (!MapPadButton(e.cbutton.button, b)) return false;
            Input::FeedGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_SENSORUPDATE:
            // Compares instance ids so that readings from other sensors are not taken for tilt.
            // The negative divisor below is needed because an accelerometer at rest reports the
            // push against gravity: flat and face up, z reads about +9.81, and the division turns
            // it into -1.
            if (!St().accelerometer || e.sensor.which != SDL_SensorGetInstanceID(St().accelerometer)) return false;
            // m/s^2 to units of g; a device lying flat face up reads (0, 0, -1).
            Input::FeedAcceleration(Vector3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) /
                                    -SDL_STANDARD_GRAVITY);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
