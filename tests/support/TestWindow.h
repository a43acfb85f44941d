#pragma once
// A window for a drawing test, on the display EnsureDisplay provides.
#include <string>

#include "engine/render/Window.h"
#include "support/XvfbDisplay.h"

namespace testing_support {

enum class TestWindow { Open, NoDisplay, Failed };

// Opens a width × height window without vsync. NoDisplay (with the reason in
// `why`) when there is no display to open it on: the test skips; Failed when
// a display is there and the window still does not open: the test fails.
inline TestWindow OpenTestWindow(int width, int height, std::string& why) {
    if (!EnsureDisplay(why)) return TestWindow::NoDisplay;
    engine::WindowOptions o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    if (engine::Window::Open(o)) return TestWindow::Open;
    why = "no window opened on the display";
    return TestWindow::Failed;
}

}  // namespace testing_support

// In a test body or SetUp: opens the window, skips the test without a
// display, fails it when the window does not open.
#define TR_OPEN_TEST_WINDOW(width, height)                                                                \
    do {                                                                                                  \
        std::string whyNoWindow;                                                                          \
        const testing_support::TestWindow opened = testing_support::OpenTestWindow(width, height, whyNoWindow); \
        if (opened == testing_support::TestWindow::NoDisplay) GTEST_SKIP() << whyNoWindow;               \
        ASSERT_EQ(opened, testing_support::TestWindow::Open) << whyNoWindow;                             \
    } while (0)
