// Input: frame rolling of keys, axes, buttons, touches, pointers and tilt.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/AccelerometerEmulator.h"
#include "engine/input/Input.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

// Input keeps its state in statics, so the fixture resets it before and after each test; a key
// left held or a pad left connected would otherwise leak into the next one. Feed calls only record
// events, and Roll publishes them, so each test feeds first and then rolls.
class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
    // The axis figures below depend on this default of 0.1 s per frame.
    static void Roll(float dt = 0.1f) { Input::BeginFrame(dt); }
};

TEST_F(InputTest, KeyHeldPressedAndReleasedByFrame) {
    Input::FeedKey(Key::Space, true);
    EXPECT_FALSE(Input::GetKey(Key::Space));  // nothing until the next frame
    Roll();
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // A second press without a release between is no new edge: the key stays held while GetKeyDown
    // goes false.
    Input::FeedKey(Key::Space, true);  // key repeat
    Roll();
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    Input::FeedKey(Key::Space, false);
    Roll();
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    // An edge lasts one frame, so a roll with no new events clears it.
    Roll();
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

// Both events arrive before one BeginFrame. The down and up edges are each kept for that frame,
// while GetKey reports only the last state, so polling once per frame misses no quick tap.
TEST_F(InputTest, TapBetweenFramesIsStillSeen) {
    Input::FeedKey(Key::KeypadEnter, true);
    Input::FeedKey(Key::KeypadEnter, false);
    Roll();
    EXPECT_TRUE(Input::GetKeyDown(Key::KeypadEnter));
    EXPECT_TRUE(Input::GetKeyUp(Key::KeypadEnter));
    EXPECT_FALSE(Input::GetKey(Key::KeypadEnter));
}

TEST_F(InputTest, KeyboardAxisEasesInAndOut) {
    // 3 units/s at 0.1 s per frame.
    const std::vector<float> pressRight = {0.3f, 0.6f, 0.9f, 1.f, 1.f};
    // Each frame adds 3 * 0.1 = 0.3, and the fourth step is capped, as 0.9 + 0.3 would give 1.2.
    // The raw axis skips the easing and is 1 from the first frame.
    Input::FeedKey(Key::RightArrow, true);
    for (float expected : pressRight) {
        Roll();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, 1e-5f);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    }
    Input::FeedKey(Key::RightArrow, false);
    // Easing back uses the same rate: 1 - 0.3 = 0.7.
    Roll();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);
    // Reversing snaps through zero.
    Input::FeedKey(Key::A, true);
    // The value drops from 0.7 to 0 before the step is taken, giving -0.3; without the snap it
    // would be 0.7 - 0.3 = 0.4 and still point right.
    Roll();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
    // A is still held here, yet Vertical starts its own easing from 0.
    Input::FeedKey(Key::W, true);
    Roll();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);
}

TEST_F(InputTest, StickAxesHaveADeadZoneAndTheLargerInputWins) {
    struct Case {
        float stick;
        bool keyRight;
        float expected;
    };
    // 0.1 falls in the dead zone, while 0.5 and -0.8 pass through unscaled. In the last row the
    // key has eased to 0.3 after one frame and beats the stick's -0.2, since sizes are compared
    // without their signs.
    const Case cases[] = {{0.1f, false, 0.f}, {0.5f, false, 0.5f}, {-0.8f, false, -0.8f}, {-0.2f, true, 0.3f}};
    for (const Case& c : cases) {
        // The eased key value carries over between frames, so each row has to start from a cleared
        // state.
        Input::Reset();
        Input::FeedGamepadConnected(true);
        Input::FeedGamepadAxis(GamepadAxis::LeftX, c.stick);
        Input::FeedKey(Key::D, c.keyRight);
        Roll();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-5f) << c.stick;
    }
    // A disconnected pad counts for nothing.
    Input::FeedGamepadConnected(false);
    Input::FeedKey(Key::D, false);
    // One long frame lets the key's leftover 0.3 ease fully to zero (3 * 1 s is more than enough),
    // so anything but 0 could come only from the pad.
    Roll(1.f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(InputTest, NamedButtonsFromKeysAndPad) {
    struct Case {
        const char* name;
        Key key;
        GamepadButton pad;
    };
    const Case cases[] = {{"Jump", Key::Space, GamepadButton::A}, {"Button X", Key::X, GamepadButton::X}};
    for (const Case& c : cases) {
        // The previous row ends with the pad connected, which would spoil the check below that an
        // unconnected pad is ignored.
        Input::Reset();
        Input::FeedKey(c.key, true);
        Roll();
        EXPECT_TRUE(Input::GetButtonDown(c.name)) << c.name;
        Input::FeedKey(c.key, false);
        Roll();
        EXPECT_TRUE(Input::GetButtonUp(c.name)) << c.name;
        Input::FeedGamepadButton(c.pad, true);  // pad not connected yet
        Roll();
        EXPECT_FALSE(Input::GetButton(c.name)) << c.name;
        Input::FeedGamepadConnected(true);
        // Releasing before pressing gives a fresh down edge after the connection, whatever the
        // earlier press left behind.
        Input::FeedGamepadButton(c.pad, false);
        Input::FeedGamepadButton(c.pad, true);
        Roll();
        EXPECT_TRUE(Input::GetButton(c.name)) << c.name;
        EXPECT_TRUE(Input::GetButtonDown(c.name)) << c.name;
    }
    // Unknown names are no error: a button reads false and an axis reads 0.
    EXPECT_FALSE(Input::GetButton("Fire9"));
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.f);
}

TEST_F(InputTest, MouseAxesFollowTheMouseOrASingleTouch) {
    Input::FeedMouseMove({100, 100});
    Roll();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);  // first sight: no movement
    Input::FeedMouseMove({130, 80});
    Roll();
    // Movement is scaled by 0.1 per pixel: (130 - 100) * 0.1 = 3 and (80 - 100) * 0.1 = -2.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.f, 1e-5f);
    Input::FeedTouchDown(0, {500, 500});
    // The touch gets a frame of its own so that the move has an earlier position to be measured
    // from. The mouse stays still from here on, so the axes below come from the finger: -10 and 40
    // pixels give -1 and 4.
    Roll();
    Input::FeedTouchMove(0, {490, 540});
    Roll();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), -1.f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), 4.f, 1e-5f);
}

TEST_F(InputTest, TouchPhasesAndPointers) {
    // Flattens the touches to id and phase pairs in list order, so one comparison checks the
    // count, the order and the phases.
    auto phases = [] {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const Touch& t : Input::touches()) out.emplace_back(t.fingerId, t.phase);
        return out;
    };
    using P = std::vector<std::pair<int, TouchPhase>>;
    Input::FeedTouchDown(0, {10, 10});
    Roll();
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Began}}));
    Input::FeedTouchMove(0, {20, 10});
    Input::FeedTouchDown(1, {300, 10});
    // Unlike a key tap, which shows both edges in one frame, a touch has a single phase per frame:
    // Began is reported now and Ended waits for the next roll.
    Input::FeedTouchUp(1, {300, 10});  // a tap between two frames
    Roll();
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Moved}, {1, TouchPhase::Began}}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
    // No events are fed here: finger 0 turns Stationary, and finger 1 delivers its postponed
    // Ended.
    Roll();
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Stationary}, {1, TouchPhase::Ended}}));
    Input::FeedTouchCancel(0);
    Input::FeedMouseMove({50, 60});
    Input::FeedMouseButton(0, true);
    Roll();
    EXPECT_EQ(phases(), (P{{0, TouchPhase::Canceled}}));
    // The mouse comes first, followed by the cancelled touch, which stays listed for the frame in
    // which it ends.
    ASSERT_EQ(Input::pointers().size(), 2u);
    const PointerState& mouse = Input::pointers()[0];
    EXPECT_EQ(mouse.id, kMousePointerId);
    EXPECT_TRUE(mouse.down && mouse.pressedThisFrame);
    // A cancelled touch counts as released too, so code that waits for a release isn't left
    // hanging.
    EXPECT_TRUE(Input::pointers()[1].releasedThisFrame);
    Roll();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::pointers().size(), 1u);
    // Window y runs down and screen y runs up, so y becomes 720 - 100 = 620.
    EXPECT_EQ(Input::WindowToScreen({50, 100}, 720), (Vector2{50, 620}));
}

TEST_F(InputTest, TiltFromSensorOrEmulation) {
    Roll();
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, -1}));  // no sensor, no emulation: level
    Input::SetAccelerometerEmulation(true);
    Input::FeedKey(Key::RightArrow, true);
    // The keys tilt at 2 units per second: 0.25 s gives 0.5, and the next 0.5 s would reach 1.5
    // but stops at 1. z then makes up a unit vector, so a full tilt leaves it at 0.
    Roll(0.25f);
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-5f);
    Roll(0.5f);
    EXPECT_NEAR(Input::acceleration().x, 1.f, 1e-5f);
    EXPECT_NEAR(Input::acceleration().z, 0.f, 1e-5f);
    // The stick tilts directly and takes over from the keys.
    Input::FeedGamepadConnected(true);
    Input::FeedGamepadAxis(GamepadAxis::LeftX, -0.6f);
    // The right arrow is still held, yet x jumps to the stick's value without easing; z is -sqrt(1
    // - 0.36) = -0.8.
    Roll(0.1f);
    EXPECT_NEAR(Input::acceleration().x, -0.6f, 1e-5f);
    EXPECT_NEAR(Input::acceleration().z, -0.8f, 1e-5f);
    // A sensor reading wins over the emulation, which is still switched on, and is passed on
    // unchanged.
    Input::FeedAcceleration({0.2f, 0.1f, -0.97f});
    Roll();
    EXPECT_EQ(Input::acceleration(), (Vector3{0.2f, 0.1f, -0.97f}));
}

TEST(AccelerometerEmulator, KeysRollTowardTheSideAndBack) {
    AccelerometerEmulator e;
    const float steps[] = {0.4f, 0.8f, 1.f};
    // Each 0.2 s adds 0.4 toward the key's side, capped at 1; with no key the next call eases back
    // by the same amount, from -1 to -0.6.
    for (float x : steps) EXPECT_NEAR(e.Update(0.2f, {0, 0}, -1).x, -x, 1e-5f);
    EXPECT_NEAR(e.Update(0.2f, {0, 0}, 0).x, -0.6f, 1e-5f);
    const Vector3 v = e.Update(0.1f, {1.f, 1.f}, 0);  // a stick pushed into a corner is normalised
    EXPECT_NEAR(glm::length(v), 1.f, 1e-5f);
    EXPECT_NEAR(v.x, 0.70710678f, 1e-5f);
}

TEST(KeyNames, ParseAndName) {
    struct Case {
        const char* text;
        Key key;
    };
    // The table mixes full names, short forms such as "Up" and "9", and lower-case spellings.
    const Case cases[] = {{"A", Key::A},
                          {"space", Key::Space},
                          {"Up", Key::UpArrow},
                          {"9", Key::Alpha9},
                          {"KeypadEnter", Key::KeypadEnter},
                          {"Enter", Key::Return},
                          {"F11", Key::F11},
                          {"LeftShift", Key::LeftShift},
                          {"escape", Key::Escape}};
    for (const Case& c : cases) {
        Key k = Key::None;
        ASSERT_TRUE(ParseKey(c.text, k)) << c.text;
        EXPECT_EQ(k, c.key) << c.text;
        Key back = Key::None;
        // KeyName need not return the text that was parsed ("Enter" yields Key::Return); it only
        // has to give a name that parses back to the same key.
        EXPECT_TRUE(ParseKey(KeyName(k), back));
        EXPECT_EQ(back, k);
    }
    Key k;
    EXPECT_FALSE(ParseKey("Hyper", k));
    EXPECT_FALSE(ParseKey("", k));
}

// Reads a key in its frame callback.
class KeyWatcher : public Component {
public:
    // One entry per frame, so the length also shows how many frames ran.
    std::vector<bool> downs;
    void OnFrame() override { downs.push_back(Input::GetKeyDown(Key::Escape)); }
};

TEST_F(InputTest, TheWorldRollsInputOncePerFrame) {
    testing_support::SceneHarness h;
    Input::AttachToWorld();
    KeyWatcher* w = nullptr;
    h.Build([&] { w = h.Create("Watcher")->AddComponent<KeyWatcher>(); });
    Input::FeedKey(Key::Escape, true);
    h.Step();
    h.Step();
    // A shell rolling by hand right before the frame is not rolled twice.
    Input::FeedKey(Key::Escape, false);
    // Escape has been held since the first feed, so it takes a release and a press to make a new
    // down edge.
    Input::FeedKey(Key::Escape, true);
    Input::BeginFrame();
    // This frame must still see the edge from the manual roll; a second roll would have cleared it
    // and recorded false. The step after it rolls as usual, which gives the final false.
    h.Step();
    h.Step();
    EXPECT_EQ(w->downs, (std::vector<bool>{true, false, true, false}));
    // The hook outlives the harness unless it is removed here, and would roll Input in worlds
    // built by later tests.
    Input::DetachFromWorld();
}

}  // namespace
