/*
 * Drives the game in a window: Run opens it, installs the device back ends, then repeats events,
 * world step, draw and swap until a limit, a quit or afterFrame ends the loop. Screenshots pass
 * through file-level state: a flag or a pending path makes DrawNow copy the pixels into
 * g_lastFrame, which Screenshot writes out. The pad and haptic handles are shared too, opened by
 * the vibration back end and closed by RemoveDeviceServices.
 */
#include "engine/render/DesktopShell.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/OpenUrl.h"
#include "engine/device/Vibration.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"

namespace engine {

namespace {
Bitmap g_lastFrame;
bool g_captureNext = false;
std::string g_pendingShot;
SDL_GameController* g_pad = nullptr;
SDL_Haptic* g_haptic = nullptr;

void OpenPad() {
    // Either handle ends the search, so it is repeated at later vibrations only while nothing has
    // been opened.
    if (g_pad || g_haptic) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
            g_pad = SDL_GameControllerOpen(i);
            if (g_pad) return;
        }
    if (SDL_NumHaptics() > 0) {
        g_haptic = SDL_HapticOpen(0);
        // A device that cannot rumble is closed again, so a non-null g_haptic is ready for
        // SDL_HapticRumblePlay.
        if (g_haptic && SDL_HapticRumbleInit(g_haptic) != 0) {
            SDL_HapticClose(g_haptic);
            g_haptic = nullptr;
        }
    }
}
}  // namespace

std::function<void(const SDL_Event&)>& DesktopShell::eventHook() {
    static std::function<void(const SDL_Event&)> hook;
    return hook;
}

void DesktopShell::InstallDeviceServices() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    Vibration::SetBackend([](float seconds, float strength) {
        OpenPad();
        // Negative times become 0, and 0.25 s becomes 250 ms. Strength is clamped before scaling
        // because a larger value would not fit 16 bits: 0.5 gives 32767.
        const auto ms = static_cast<Uint32>(std::max(0.f, seconds) * 1000.f);
        const auto amp = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 0xFFFF);
        if (g_pad)
            SDL_GameControllerRumble(g_pad, amp, amp, ms);
        else if (g_haptic)
            SDL_HapticRumblePlay(g_haptic, std::clamp(strength, 0.f, 1.f), ms);
    });
    OpenUrl::SetOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Warning("could not open {}: {}", url, SDL_GetError());
        return false;
    });
}

void DesktopShell::RemoveDeviceServices() {
    // The back ends go first, since the vibration one uses the handles closed below.
    Vibration::SetBackend({});
    OpenUrl::SetOpener({});
    if (g_pad) SDL_GameControllerClose(g_pad);
    if (g_haptic) SDL_HapticClose(g_haptic);
    g_pad = nullptr;
    g_haptic = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void DesktopShell::DrawNow() {
    const int w = Window::width(), h = Window::height();
    Renderer::DrawFrame(w, h);
    if (g_captureNext || !g_pendingShot.empty()) {
        g_lastFrame = Renderer::ReadPixels(w, h);
        g_captureNext = false;
        if (!g_pendingShot.empty()) {
            Screenshot(g_pendingShot);
            // Cleared even when writing failed, so a bad path is not tried again on each frame.
            g_pendingShot.clear();
        }
    }
}

void DesktopShell::CaptureNextFrame() { g_captureNext = true; }

bool DesktopShell::Screenshot(const std::string& path) {
    if (g_lastFrame.empty()) {
        Log::Error("no frame to write to {}", path);
        return false;
    }
    if (!g_lastFrame.WritePng(path)) {
        Log::Error("cannot write the screenshot {}", path);
        return false;
    }
    Log::Info("screenshot written: {}", path);
    return true;
}

void DesktopShell::RequestScreenshot(const std::string& path) { g_pendingShot = path; }

long DesktopShell::Run(const LoopLimits& limits, const std::function<bool()>& afterFrame,
                       const DesktopOptions& options) {
    if (!Window::Open(options.window)) return -1;
    Application::SetHeadless(false);
    UiRenderer::Install();  // canvases drawn, real text widths for the layout
    InstallDeviceServices();
    if (options.sound) Audio::OpenDevice();
    World& w = World::Get();
    long frames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto limitReached = [&] {
        if (Application::quitRequested()) return true;
        if (limits.maxFrames && frames >= *limits.maxFrames) return true;
        // The small tolerance absorbs rounding in the summed time: 0.9999995 s already meets a
        // limit of 1 s.
        if (limits.maxSeconds && Time::unscaledTime() >= *limits.maxSeconds - 1e-6) return true;
        return false;
    };
    while (!limitReached()) {
        if (!Window::PumpEvents(eventHook())) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        // A fixed step replaces the measured one. Otherwise a 2 s stall advances the game by just
        // 0.25 s.
        if (options.fixedFrameTime > 0.f)
            dt = options.fixedFrameTime;
        else
            dt = std::clamp(dt, 0.f, 0.25f);
        // The first frame has no earlier frame to measure from, so it takes the limits' step.
        if (frames == 0 && options.fixedFrameTime <= 0.f) dt = limits.frameTime;
        w.Frame(dt);
        ++frames;
        const bool keepGoing = !afterFrame || afterFrame();
        // Tested again after counting the frame, so the last one is known before it is drawn: with
        // maxFrames 3, the third pass sees frames == 3 and captures.
        const bool last_frame = !keepGoing || limitReached();
        if (last_frame && !options.screenshotPath.empty()) g_captureNext = true;
        DrawNow();
        Window::Swap();
        if (options.maxFps > 0) {
            const double budget = 1.0 / options.maxFps;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            // At 50 fps the budget is 20 ms; after 12.5 ms of work the wait is 7.5 ms, cut to 7.
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        if (!keepGoing) break;
    }
    if (!options.screenshotPath.empty()) Screenshot(options.screenshotPath);
    RemoveDeviceServices();
    Audio::UseSilent();
    Window::Close();
    return frames;
}

}  // namespace engine
