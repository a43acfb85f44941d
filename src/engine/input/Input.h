#pragma once
// What the player is doing with keyboard, mouse, touch screen, game pad and
// device tilt, as the game reads it during a frame.
//
// Shells (the desktop window, scripts, tests) feed raw events at any time
// through the Feed* functions; BeginFrame() rolls them into the state of the
// next frame: keys held, pressed this frame, released this frame, the touch
// list with phases, per-frame pointer movement and the smoothed axes. Once
// AttachToWorld() has been called, the world rolls input itself at the start
// of every frame (World::Frame), so a shell only feeds events and runs frames.
// A shell that prefers to roll by hand calls BeginFrame() right before
// World::Frame; the world then skips its own roll for that frame.
//
// Screen positions are pixels with the origin at the bottom-left corner of
// the screen and +Y up (the UI's convention). Window systems report +Y down:
// convert with WindowToScreen.
//
// Named axes and buttons (GetAxis / GetButton):
//   "Horizontal"  keys Left/Right and A/D, game pad left stick X
//   "Vertical"    keys Up/Down and W/S, game pad left stick Y
//   "Mouse X", "Mouse Y"  per-frame movement of the mouse, or of the single
//                 touch when exactly one finger is down, in pixels x 0.1
//                 (+Y up); no smoothing
//   "Jump"        Space, game pad A
//   "Button X"    key X, game pad X
//   "Submit"      Return, KeypadEnter, game pad A
//   "Cancel"      Escape, game pad B
// Keyboard axes move toward their target at 3 units/s and fall back to 0 at
// 3 units/s (pressing the opposite key snaps through 0 first); stick values
// below a dead zone of 0.19 read 0. When keys and stick both act, the larger
// magnitude wins. GetAxisRaw gives -1/0/1 for keys and the dead-zoned stick.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

// The id under which the mouse appears as a pointer (touches use their finger id >= 0).
inline constexpr int kMousePointerId = -1;

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};
    Vector2 deltaPosition{0.f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// A pointer for the UI: the mouse (while present) or a finger.
struct PointerState {
    int id = kMousePointerId;
    Vector2 position{0.f};
    Vector2 delta{0.f};
    bool down = false;               // left button or finger on the screen
    bool pressedThisFrame = false;   // went down since the previous frame
    bool releasedThisFrame = false;  // went up since the previous frame
};

struct GamepadState {
    bool connected = false;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{};
    float axis(GamepadAxis a) const { return axes[static_cast<size_t>(a)]; }
    bool button(GamepadButton b) const { return buttons[static_cast<size_t>(b)]; }
};

class Input {
public:
    // --- Keys
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKey();
    static bool anyKeyDown();
    // UTF-8 text typed since the previous frame.
    static const std::string& inputString();

    // --- Named axes and buttons (see the table above). An unknown name reads
    // 0 / false and is logged once.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // --- Mouse
    static bool mousePresent();
    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    static Vector2 mouseScrollDelta();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // --- Touches (real fingers only) and pointers (mouse as a touch pointer, then fingers)
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    static const std::vector<PointerState>& pointers();

    // --- Device tilt: gravity in units of g in the device's frame (lying flat,
    // face up: (0, 0, -1); tilted to the right: +x).
    static Vector3 acceleration();
    // On a desktop the shell turns this on: with no sensor, tilt comes from
    // the game pad's left stick, or from the keys Left/Right and A/D (the
    // device rolls toward the held side at 2 units/s and back at 2 units/s).
    static void SetAccelerometerEmulation(bool on);
    static bool accelerometerEmulation();

    // --- Game pad
    static const GamepadState& gamepad();
    static bool GetGamepadButtonDown(GamepadButton b);
    static bool GetGamepadButtonUp(GamepadButton b);

    // --- Feeding (shells, scripts, tests)
    static void FeedKey(Key key, bool down);
    static void FeedText(std::string_view utf8);
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseWheel(Vector2 delta);
    static void FeedMouseLeft();  // the mouse left the window: no mouse pointer until it moves again
    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position);
    static void FeedTouchCancel(int fingerId);
    static void FeedGamepadConnected(bool connected);
    static void FeedGamepadAxis(GamepadAxis axis, float value);
    static void FeedGamepadButton(GamepadButton button, bool down);
    // A real sensor reading; from then on emulation is not used.
    static void FeedAcceleration(Vector3 value);

    // Converts a window position (+Y down from the top-left corner) to a
    // screen position (+Y up from the bottom-left corner).
    static Vector2 WindowToScreen(Vector2 windowPosition, int screenHeight);

    // --- Frames
    // Rolls the events fed since the previous roll into this frame's state.
    static void BeginFrame(float deltaSeconds);
    static void BeginFrame();  // with Time::unscaledDeltaTime()
    // Rolls input at the start of every World::Frame.
    static void AttachToWorld();
    static void DetachFromWorld();
    // Forgets every key, pointer, touch, pad and tilt state (tests, scene resets).
    static void Reset();
};

}  // namespace engine
