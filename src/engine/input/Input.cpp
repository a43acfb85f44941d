/*
 * Collects raw events as live state through the Feed methods and rolls them once per frame into
 * the frame state that the queries read, so an event takes effect no earlier than the next roll.
 * Roll handles keys, mouse and touches before pointers, axes and tilt, because the later parts
 * read the earlier ones. The world triggers it through InputSystem at the start of a frame; a
 * caller can do it by hand with BeginFrame, and the system then skips its next roll. Both sides
 * sit in one shared State.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/AccelerometerEmulator.h"

namespace engine {

namespace {

constexpr float kAxisSensitivity = 3.f;  // keyboard axis: units per second toward the target
constexpr float kAxisGravity = 3.f;      // keyboard axis: units per second back to 0
constexpr float kStickDeadZone = 0.19f;
constexpr float kMouseAxisScale = 0.1f;  // "Mouse X/Y" per pixel

// A binary control (key, mouse button, pad button): live state from feeds,
// rolled into the frame state.
struct Switch {
    bool live = false;
    bool downEdge = false;
    bool upEdge = false;
    bool held = false;
    bool down = false;
    bool up = false;

    // Edges are latched until the next roll, so a press and release between two frames still
    // reports both down and up, with held false. Feeding the same state again, as key repeat does,
    // adds no edge.
    void Feed(bool on) {
        if (on && !live) downEdge = true;
        if (!on && live) upEdge = true;
        live = on;
    }
    // Publishes the latched edges for one frame and clears them; the live state stays, so a
    // control that isn't fed again remains held.
    void Roll() {
        held = live;
        down = downEdge;
        up = upEdge;
        downEdge = upEdge = false;
    }
};

// A finger as the feeds see it. It stays in the list until a frame has reported its end, and the
// feeds keep at most one entry per finger id.
struct LiveTouch {
    int id;
    Vector2 position;
    Vector2 lastFramePosition;
    bool began = true;
    bool moved = false;
    bool ended = false;
    bool canceled = false;
};

// Two alternative keys for each direction, plus the stick axis that competes with them.
struct AxisDef {
    const char* name;
    Key negative[2];
    Key positive[2];
    GamepadAxis stick;
};
constexpr AxisDef kKeyAxes[] = {
    {"Horizontal", {Key::LeftArrow, Key::A}, {Key::RightArrow, Key::D}, GamepadAxis::LeftX},
    {"Vertical", {Key::DownArrow, Key::S}, {Key::UpArrow, Key::W}, GamepadAxis::LeftY},
};

// The keys and the pad button that trigger one named button; an unused key slot holds Key::None,
// which ButtonQuery skips.
struct ButtonDef {
    const char* name;
    Key keys[2];
    GamepadButton pad;
};
constexpr ButtonDef kButtons[] = {
    {"Jump", {Key::Space, Key::None}, GamepadButton::A},
    {"Button X", {Key::X, Key::None}, GamepadButton::X},
    {"Submit", {Key::Return, Key::KeypadEnter}, GamepadButton::A},
    {"Cancel", {Key::Escape, Key::None}, GamepadButton::B},
};

struct State {
    std::array<Switch, static_cast<size_t>(Key::Count)> keys{};
    // Some key has an edge fed or reported: the next roll must look at them
    // all. A frame with nothing pressed or released skips the keyboard.
    bool keysStirring = false;
    std::string liveText, frameText;

    bool liveMousePresent = false, mousePresent = false;
    Vector2 liveMouse{0.f}, mouse{0.f}, mouseDelta{0.f};
    std::array<Switch, 3> mouseButtons{};
    Vector2 liveWheel{0.f}, wheel{0.f};

    std::vector<LiveTouch> liveTouches;
    std::vector<Touch> touches;
    std::vector<PointerState> pointers;

    GamepadState livePad, pad;
    std::array<Switch, static_cast<size_t>(GamepadButton::Count)> padButtons{};

    bool sensorFed = false;
    Vector3 sensor{0.f, 0.f, -1.f};
    bool emulation = false;
    AccelerometerEmulator emulator;
    Vector3 acceleration{0.f, 0.f, -1.f};

    std::array<float, std::size(kKeyAxes)> keyAxis{};  // smoothed keyboard part of each axis
    bool rolledByHand = false;
    std::set<std::string, std::less<>> warned;
};

State& St() {
    static State s;
    return s;
}

Switch& KeySwitch(Key k) { return St().keys[static_cast<size_t>(k)]; }

// Values outside the dead zone are not rescaled: 0.18 gives 0, but 0.2 stays 0.2.
float DeadZone(float v) { return std::fabs(v) < kStickDeadZone ? 0.f : Mathf::Clamp(v, -1.f, 1.f); }

// Gives -1, 0 or 1 from the rolled key state; holding both directions cancels to 0.
float KeyTarget(const AxisDef& a) {
    auto held = [](const Key(&ks)[2]) { return KeySwitch(ks[0]).held || KeySwitch(ks[1]).held; };
    return static_cast<float>(held(a.positive)) - static_cast<float>(held(a.negative));
}

float StickValue(const AxisDef& a) {
    const State& s = St();
    return s.pad.connected ? DeadZone(s.pad.axis(a.stick)) : 0.f;
}

// Picks by magnitude and keeps the sign: 0.3 and -0.8 give -0.8. On a tie the first argument wins,
// which the axis queries use for the keyboard.
float Larger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

// `index` is written only on a match; it also selects the smoothed value in State::keyAxis, which
// has one slot per table entry.
const AxisDef* FindAxis(std::string_view name, size_t& index) {
    for (size_t i = 0; i < std::size(kKeyAxes); ++i)
        if (name == kKeyAxes[i].name) {
            index = i;
            return &kKeyAxes[i];
        }
    return nullptr;
}

const ButtonDef* FindButton(std::string_view name) {
    for (const ButtonDef& b : kButtons)
        if (name == b.name) return &b;
    return nullptr;
}

// Queries usually run every frame, so each name is logged once. Axes and buttons share the set,
// and a name already reported as one is not reported again as the other.
void WarnUnknown(std::string_view what, std::string_view name) {
    auto& w = St().warned;
    if (w.find(name) != w.end()) return;
    w.emplace(name);
    Log::Warning("input: no {} named \"{}\"", what, name);
}

// Lets a single finger drag act as mouse movement. With no finger or with several down, the mouse
// is used instead, and without a mouse the result is zero; fingers that ended this frame don't
// count.
Vector2 SingleTouchOrMouseDelta() {
    const State& s = St();
    int down = 0;
    const Touch* only = nullptr;
    for (const Touch& t : s.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            ++down;
            only = &t;
        }
    if (down == 1) return only->deltaPosition;
    return s.mousePresent ? s.mouseDelta : Vector2(0.f);
}

// Builds this frame's touch list, giving each live finger one phase. A tap that starts and ends
// between two rolls is spread over two frames: Began in the first, Ended or Canceled in the
// second.
void RollTouches(State& s) {
    s.touches.clear();
    for (LiveTouch& t : s.liveTouches) {
        Touch out;
        out.fingerId = t.id;
        out.position = t.position;
        if (t.began) {
            out.phase = TouchPhase::Began;
            t.began = false;  // an end fed in the same interval is reported next frame
        } else if (t.ended) {
            out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            out.deltaPosition = t.position - t.lastFramePosition;
        } else {
            out.deltaPosition = t.position - t.lastFramePosition;
            out.phase = t.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        // The next delta is measured from here, so movement fed before this roll isn't counted
        // twice.
        t.moved = false;
        t.lastFramePosition = t.position;
        s.touches.push_back(out);
    }
    // Removes a finger only once its end is in the frame list. One that was lifted but has just
    // been reported as Began stays for another roll, or its end would never be seen.
    std::erase_if(s.liveTouches, [&](const LiveTouch& t) {
        if (!t.ended) return false;
        for (const Touch& f : s.touches)
            if (f.fingerId == t.id) return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
        return false;
    });
}

// Merges mouse and touches into one list, mouse first. It copies the rolled values, so it has to
// run after both are up to date. A touch in its last frame is listed as up and no longer held.
void RollPointers(State& s) {
    s.pointers.clear();
    if (s.mousePresent) {
        const Switch& left = s.mouseButtons[0];
        s.pointers.push_back({kMousePointerId, s.mouse, s.mouseDelta, left.held, left.down, left.up});
    }
    for (const Touch& t : s.touches) {
        const bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        s.pointers.push_back({t.fingerId, t.position, t.deltaPosition, !over, t.phase == TouchPhase::Began, over});
    }
}

// Moves everything fed since the last roll into the frame state; `dt` only drives the smoothed
// axes and the emulated tilt.
void Roll(float dt) {
    State& s = St();
    if (s.keysStirring) {
        s.keysStirring = false;
        for (Switch& k : s.keys) {
            k.Roll();
            // A key that reported an edge needs one more roll to clear it, so the scan repeats
            // next frame even if no key is fed. A key that is merely held doesn't need one.
            s.keysStirring = s.keysStirring || k.down || k.up;
        }
    }
    s.frameText = std::move(s.liveText);
    // A moved-from string has unspecified content, so it is cleared explicitly before new text is
    // appended.
    s.liveText.clear();

    const Vector2 previousMouse = s.mouse;
    const bool wasPresent = s.mousePresent;
    s.mousePresent = s.liveMousePresent;
    s.mouse = s.liveMouse;
    // The delta counts only if the mouse was present in both frames; otherwise entering the window
    // would show up as one large jump.
    s.mouseDelta = (wasPresent && s.mousePresent) ? s.mouse - previousMouse : Vector2(0.f);
    for (Switch& b : s.mouseButtons) b.Roll();
    s.wheel = s.liveWheel;
    // Wheel movement adds up between rolls and starts again from zero, unlike the mouse position,
    // which persists.
    s.liveWheel = Vector2(0.f);

    RollTouches(s);
    RollPointers(s);

    s.pad = s.livePad;
    for (Switch& b : s.padButtons) b.Roll();

    // Eases the keyboard part of each axis. It needs the keys rolled above, as KeyTarget reads
    // their held state.
    for (size_t i = 0; i < std::size(kKeyAxes); ++i) {
        float& v = s.keyAxis[i];
        const float target = KeyTarget(kKeyAxes[i]);
        if (target != 0.f) {
            // With v = -0.5, target 1 and dt = 0.1, v is set to 0 and then moves to 0.3, rather
            // than to -0.2.
            if (v != 0.f && (v > 0.f) != (target > 0.f)) v = 0.f;  // reversing snaps through 0
            v = Mathf::MoveTowards(v, target, kAxisSensitivity * dt);
        } else {
            v = Mathf::MoveTowards(v, 0.f, kAxisGravity * dt);
        }
    }

    // A fed sensor value takes priority over emulation and stays in use until Reset; with neither,
    // the device counts as lying level.
    if (s.sensorFed) {
        s.acceleration = s.sensor;
    } else if (s.emulation) {
        const Vector2 stick = s.pad.connected ? Vector2(DeadZone(s.pad.axis(GamepadAxis::LeftX)),
                                                        DeadZone(s.pad.axis(GamepadAxis::LeftY)))
                                              : Vector2(0.f);
        const int keys = static_cast<int>(KeySwitch(Key::RightArrow).held || KeySwitch(Key::D).held) -
                         static_cast<int>(KeySwitch(Key::LeftArrow).held || KeySwitch(Key::A).held);
        s.acceleration = s.emulator.Update(dt, stick, keys);
    } else {
        s.acceleration = Vector3(0.f, 0.f, -1.f);
    }
}

class InputSystem : public WorldSystem {
public:
    void OnBeginFrame() override {
        State& s = St();
        // The frame was already rolled by BeginFrame. Rolling again would clear the down and up
        // edges before game code could read them.
        if (s.rolledByHand) {
            s.rolledByHand = false;
            return;
        }
        Roll(Time::unscaledDeltaTime());
    }
};

// A single instance, so its address can be used to find it in the world's list and to remove it.
InputSystem& System() {
    static InputSystem system;
    return system;
}

}  // namespace

// --- Keys

bool Input::GetKey(Key key) { return key != Key::None && key != Key::Count && KeySwitch(key).held; }
bool Input::GetKeyDown(Key key) { return key != Key::None && key != Key::Count && KeySwitch(key).down; }
bool Input::GetKeyUp(Key key) { return key != Key::None && key != Key::Count && KeySwitch(key).up; }
bool Input::anyKey() {
    return std::any_of(St().keys.begin(), St().keys.end(), [](const Switch& k) { return k.held; });
}
bool Input::anyKeyDown() {
    return std::any_of(St().keys.begin(), St().keys.end(), [](const Switch& k) { return k.down; });
}
const std::string& Input::inputString() { return St().frameText; }

// --- Axes and buttons

float Input::GetAxis(std::string_view name) {
    size_t i = 0;
    // The smoothed keys compete with the raw stick, which is dead-zoned but not eased.
    if (const AxisDef* a = FindAxis(name, i)) return Larger(St().keyAxis[i], StickValue(*a));
    if (name == "Mouse X") return SingleTouchOrMouseDelta().x * kMouseAxisScale;
    if (name == "Mouse Y") return SingleTouchOrMouseDelta().y * kMouseAxisScale;
    WarnUnknown("axis", name);
    return 0.f;
}

float Input::GetAxisRaw(std::string_view name) {
    size_t i = 0;
    if (const AxisDef* a = FindAxis(name, i)) return Larger(KeyTarget(*a), StickValue(*a));
    // The mouse axes have no smoothing to bypass, so they share GetAxis, which also warns about
    // unknown names.
    return GetAxis(name);
}

namespace {
// Applies the test `f` to each control bound to the button; one match is enough. The pad counts
// only while connected.
template <class F>
bool ButtonQuery(std::string_view name, F&& f) {
    const ButtonDef* b = FindButton(name);
    if (!b) {
        WarnUnknown("button", name);
        return false;
    }
    for (Key k : b->keys)
        if (k != Key::None && f(KeySwitch(k))) return true;
    return St().pad.connected && f(St().padButtons[static_cast<size_t>(b->pad)]);
}
}  // namespace

bool Input::GetButton(std::string_view name) {
    return ButtonQuery(name, [](const Switch& s) { return s.held; });
}
bool Input::GetButtonDown(std::string_view name) {
    return ButtonQuery(name, [](const Switch& s) { return s.down; });
}
bool Input::GetButtonUp(std::string_view name) {
    return ButtonQuery(name, [](const Switch& s) { return s.up; });
}

// --- Mouse

bool Input::mousePresent() { return St().mousePresent; }
Vector2 Input::mousePosition() { return St().mouse; }
Vector2 Input::mouseDelta() { return St().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return St().wheel; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && St().mouseButtons[b].held; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && St().mouseButtons[b].down; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && St().mouseButtons[b].up; }

// --- Touches and pointers

int Input::touchCount() { return static_cast<int>(St().touches.size()); }
const Touch& Input::GetTouch(int index) {
    // An index out of range returns this shared default touch, so the returned reference is valid
    // in either case.
    static const Touch none{};
    const auto& t = St().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : none;
}
const std::vector<Touch>& Input::touches() { return St().touches; }
const std::vector<PointerState>& Input::pointers() { return St().pointers; }

// --- Tilt and pad

Vector3 Input::acceleration() { return St().acceleration; }
void Input::SetAccelerometerEmulation(bool on) { St().emulation = on; }
bool Input::accelerometerEmulation() { return St().emulation; }
const GamepadState& Input::gamepad() { return St().pad; }
bool Input::GetGamepadButtonDown(GamepadButton b) {
    return St().pad.connected && St().padButtons[static_cast<size_t>(b)].down;
}
bool Input::GetGamepadButtonUp(GamepadButton b) {
    return St().pad.connected && St().padButtons[static_cast<size_t>(b)].up;
}

// --- Feeding

void Input::FeedKey(Key key, bool down) {
    // Neither value is a real key, and Count would index past the end of the array.
    if (key == Key::None || key == Key::Count) return;
    KeySwitch(key).Feed(down);
    // Without this mark the next roll would skip the keyboard and the new state would not be seen.
    St().keysStirring = true;
}
void Input::FeedText(std::string_view utf8) { St().liveText.append(utf8); }
void Input::FeedMouseMove(Vector2 position) {
    // Any movement marks the mouse as present again after FeedMouseLeft.
    St().liveMousePresent = true;
    St().liveMouse = position;
}
void Input::FeedMouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    St().mouseButtons[button].Feed(down);
}
void Input::FeedMouseWheel(Vector2 delta) { St().liveWheel += delta; }
void Input::FeedMouseLeft() { St().liveMousePresent = false; }

void Input::FeedTouchDown(int fingerId, Vector2 position) {
    for (LiveTouch& t : St().liveTouches)
        if (t.id == fingerId) {
            if (!t.ended) {  // already down: a move
                // Accumulates, so a finger that moves away and back between two rolls still
                // reports Moved, with a zero delta.
                t.moved = t.moved || t.position != position;
                t.position = position;
            } else {  // lifted and down again before a frame saw the lift: a new touch
                t = LiveTouch{fingerId, position, position};
            }
            return;
        }
    St().liveTouches.push_back(LiveTouch{fingerId, position, position});
}
void Input::FeedTouchMove(int fingerId, Vector2 position) {
    // Moves for unknown or already lifted fingers are ignored; no touch is created here.
    for (LiveTouch& t : St().liveTouches)
        if (t.id == fingerId && !t.ended) {
            t.moved = t.moved || t.position != position;
            t.position = position;
        }
}
void Input::FeedTouchUp(int fingerId, Vector2 position) {
    for (LiveTouch& t : St().liveTouches)
        if (t.id == fingerId && !t.ended) {
            // The lift position goes into the final delta, so movement in the last interval isn't
            // lost.
            t.position = position;
            t.ended = true;
        }
}
void Input::FeedTouchCancel(int fingerId) {
    for (LiveTouch& t : St().liveTouches)
        if (t.id == fingerId && !t.ended) t.ended = t.canceled = true;
}

void Input::FeedGamepadConnected(bool connected) {
    State& s = St();
    s.livePad.connected = connected;
    // Unplugging centres the axes and releases each button; otherwise a button held at that moment
    // would still be live when a pad connects again.
    if (!connected) {
        s.livePad.axes.fill(0.f);
        for (size_t i = 0; i < s.padButtons.size(); ++i) {
            s.livePad.buttons[i] = false;
            s.padButtons[i].Feed(false);
        }
    }
}
void Input::FeedGamepadAxis(GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count) return;
    St().livePad.axes[static_cast<size_t>(axis)] = Mathf::Clamp(value, -1.f, 1.f);
}
void Input::FeedGamepadButton(GamepadButton button, bool down) {
    if (button == GamepadButton::Count) return;
    St().livePad.buttons[static_cast<size_t>(button)] = down;
    // The pad state holds only whether the button is down; the edges come from this separate
    // switch, so both must be updated.
    St().padButtons[static_cast<size_t>(button)].Feed(down);
}
void Input::FeedAcceleration(Vector3 value) {
    // Stays set until Reset, so a single fed value is enough to bypass emulation from then on.
    St().sensorFed = true;
    St().sensor = value;
}

Vector2 Input::WindowToScreen(Vector2 p, int screenHeight) {
    // Flips y from a top-left to a bottom-left origin: at height 720, y = 20 becomes 700.
    return Vector2(p.x, static_cast<float>(screenHeight) - p.y);
}

// --- Frames

void Input::BeginFrame(float deltaSeconds) {
    Roll(deltaSeconds);
    // Set after the roll and cleared by the system's next frame start, so several rolls by hand
    // still skip just one.
    St().rolledByHand = true;
}
void Input::BeginFrame() { BeginFrame(Time::unscaledDeltaTime()); }

void Input::AttachToWorld() {
    auto& systems = World::Get().systems();
    // Attaching again does nothing; a second entry would roll twice per frame and lose the edges.
    if (std::find(systems.begin(), systems.end(), &System()) == systems.end()) World::Get().AddSystem(&System());
}
void Input::DetachFromWorld() { World::Get().RemoveSystem(&System()); }

void Input::Reset() {
    State& s = St();
    auto warned = std::move(s.warned);  // an unknown name is still reported only once
    // Drops held keys, touches, the fed sensor and the emulation setting alike; the attachment to
    // the world is not part of State and stays.
    s = State{};
    s.warned = std::move(warned);
}

}  // namespace engine
