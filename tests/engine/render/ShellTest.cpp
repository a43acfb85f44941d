// The desktop shell's loop and window events, and the activity spinner.
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/device/Application.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/SceneHarness.h"
#include "support/XvfbDisplay.h"

using namespace engine;

namespace {

// Drives the desktop shell for a few frames, feeds the window made-up SDL events and looks for the
// activity spinner in the drawn pixels. PauseProbe sits in the harness's world and records the
// frames and pause calls that reach a component. The quit request, the window and the spinner are
// static state, so the tests reset or close them around their checks.
struct PauseProbe : Component {
    std::vector<bool> calls;
    int frames = 0;
    void OnAppPause(bool paused) override { calls.push_back(paused); }
    void OnFrame() override { ++frames; }
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip in SetUp also keeps the test body from running, so no test tries to open a window
        // without a display.
        if (!testing_support::EnsureDisplay(why)) GTEST_SKIP() << why;
        Application::ResetQuit();
    }
    testing_support::SceneHarness harness;
};

TEST_F(ShellTest, RunsTheFramesAsked_ThenWritesTheScreenshot) {
    PauseProbe* probe = nullptr;
    harness.Build([&] { probe = harness.Create("Probe")->AddComponent<PauseProbe>(); });
    // The process id keeps parallel runs from sharing a file, and removing it first means a file
    // found later was written by this run.
    const auto shot = std::filesystem::temp_directory_path() / ("tr_shell_shot_" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(shot);
    LoopLimits limits;
    limits.maxFrames = 4;
    DesktopOptions o;
    o.window.width = 320;
    o.window.height = 200;
    o.window.vsync = false;
    // A fixed step makes the clock independent of real speed: four frames give 4 / 30, about 0.133
    // seconds.
    o.fixedFrameTime = 1.f / 30.f;
    o.sound = false;
    o.screenshotPath = shot.string();
    int after = 0;
    EXPECT_EQ(DesktopShell::Run(
                  limits, [&] { return ++after > 0; }, o),
              4);
    // The callback returns true each time, so the frame limit is what ends the loop, after one
    // call per frame.
    EXPECT_EQ(after, 4);
    EXPECT_EQ(probe->frames, 4);
    EXPECT_NEAR(Time::unscaledTime(), 4.f / 30.f, 1e-4f);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(Window::isOpen());
    std::filesystem::remove(shot);
}

TEST_F(ShellTest, FocusChangesPauseTheWorldAndEventsReachTheInputHook) {
    PauseProbe* probe = nullptr;
    harness.Build([&] { probe = harness.Create("Probe")->AddComponent<PauseProbe>(); });
    WindowOptions w;
    w.width = 320;
    w.height = 200;
    ASSERT_TRUE(Window::Open(w));
    std::vector<Uint32> seen;
    auto hook = [&](const SDL_Event& e) { seen.push_back(e.type); };
    // Pumping first moves waiting system events into SDL's queue, where the flush drops them.
    // Otherwise a real focus change from opening the window could add to the probe's calls.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same struct can be changed and pushed again.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&key);
    EXPECT_TRUE(Window::PumpEvents(hook));
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_KEYDOWN)), seen.end());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(Window::PumpEvents());
    EXPECT_TRUE(Application::quitRequested());
    Application::ResetQuit();
    Window::Close();
}

TEST_F(ShellTest, TheSpinnerShowsWhileTheActivityIndicatorSpins) {
    WindowOptions w;
    w.width = 320;
    w.height = 200;
    ASSERT_TRUE(Window::Open(w));
    // Counts near-white pixels in an 80 by 60 box around (160, 100), the centre of the window;
    // each pixel adds 0 or 1.
    auto whiteInMiddle = [] {
        DesktopShell::DrawNow();
        const Bitmap img = Renderer::ReadPixels(320, 200);
        int n = 0;
        for (int y = 70; y < 130; ++y)
            for (int x = 120; x < 200; ++x) n += img.At(x, y).r > 230 && img.At(x, y).g > 230;
        return n;
    };
    ActivityIndicator::Reset();
    EXPECT_EQ(whiteInMiddle(), 0);
    ActivityIndicator::Start();
    EXPECT_GT(whiteInMiddle(), 20);
    ActivityIndicator::Stop();
    EXPECT_EQ(whiteInMiddle(), 0);
    Window::Close();
}

}  // namespace
