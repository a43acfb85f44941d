// The SDL adapter turns window events into Input's state (no window needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"

namespace {

using namespace engine;

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        // The adapter needs the screen size to flip y and to scale finger positions, so the size
        // is fixed before any event is fed.
        Device::SetScreenSize(1280, 720);
        Input::Reset();
    }
    ~SdlInputTest() override { Input::Reset(); }

    // Builds a zeroed event and hands it straight to the adapter, bypassing SDL's event queue.
    // Only the fields set here carry information.
    static void KeyEvent(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        SdlInput::Feed(e);
    }
};

TEST_F(SdlInputTest, KeysByKeyCode) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // Keys are matched by key code, not by their place on the keyboard. Several codes may share
    // one key: the Back button of a phone arrives as Escape.
    const Case cases[] = {{SDLK_a, Key::A},
                          {SDLK_w, Key::W},
                          {SDLK_SPACE, Key::Space},
                          {SDLK_KP_ENTER, Key::KeypadEnter},
                          {SDLK_ESCAPE, Key::Escape},
                          {SDLK_AC_BACK, Key::Escape},
                          {SDLK_LEFT, Key::LeftArrow},
                          {SDLK_RSHIFT, Key::RightShift},
                          {SDLK_F11, Key::F11},
                          {SDLK_7, Key::Alpha7},
                          {SDLK_KP_0, Key::Keypad0}};
    for (const Case& c : cases) {
        Key k = Key::None;
        EXPECT_TRUE(SdlInput::MapKey(c.code, k)) << c.code;
        EXPECT_EQ(k, c.key) << c.code;
    }
    Key k;
    // A code with no counterpart is refused, and k must not be read afterwards.
    EXPECT_FALSE(SdlInput::MapKey(SDLK_PRINTSCREEN, k));

    KeyEvent(SDLK_d, true);
    Input::BeginFrame(0.1f);
    EXPECT_TRUE(Input::GetKeyDown(Key::D));
    KeyEvent(SDLK_d, false);
    // Taken as a press, this would leave D held at the end of the frame, since the last event
    // decides the held state.
    KeyEvent(SDLK_d, true, true);  // a repeat after the release is not a press
    Input::BeginFrame(0.1f);
    EXPECT_FALSE(Input::GetKey(Key::D));
}

TEST_F(SdlInputTest, MouseAndFingersInScreenPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 20;  // near the top of the window
    SdlInput::Feed(e);
    // SDL_Event is a union, so it is cleared before each reuse; otherwise bytes of the last event
    // would show up as fields of the next.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;
    SdlInput::Feed(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    // SDL's finger ids can be any number; the adapter hands out small ids from 0, as checked
    // below.
    e.tfinger.fingerId = 77;
    // Finger positions are fractions of the window: 0.25 * 1280 = 320, and 0.75 * 720 = 540 from
    // the top, which is 180 from the bottom.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    SdlInput::Feed(e);
    e = {};
    e.type = SDL_MOUSEMOTION;  // the same touch, synthesised as a mouse: ignored
    e.motion.which = SDL_TOUCH_MOUSEID;
    e.motion.x = 320;
    e.motion.y = 540;
    SdlInput::Feed(e);
    Input::BeginFrame(0.1f);
    // The y of 20 from the top becomes 720 - 20 = 700. Had the synthesised motion been taken, the
    // mouse would be at {320, 180}.
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 700}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{320, 180}));
    e = {};
    e.type = SDL_FINGERUP;
    // The release has to carry the same SDL id as the press to find its touch; the touch then
    // stays listed for one frame as Ended.
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    SdlInput::Feed(e);
    Input::BeginFrame(0.1f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, PadAxesPointUpAndButtonsMap) {
    // No device is opened here, so the connection is fed by hand; input from an unconnected pad
    // would be ignored.
    Input::FeedGamepadConnected(true);
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick y is negative when pushed forward, so the adapter flips the sign: -32767 becomes
    // 1.
    e.caxis.value = -32767;  // stick pushed forward
    SdlInput::Feed(e);
    e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    SdlInput::Feed(e);
    Input::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    EXPECT_TRUE(Input::GetButtonDown("Button X"));
}

}  // namespace
