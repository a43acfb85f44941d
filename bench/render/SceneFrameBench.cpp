// Whole frames of the game's own scenes at 1280x720: the main menu as a
// returning player sees it, and level 1 in the middle of a race with every
// boat (the player's under its AI driver) at speed, HUD included. Each
// iteration is one game frame (World::Frame at 1/60 s), the drawing, the
// swap and glFinish, so the time is wall-clock time for a finished picture.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "game/race/RaceManager.h"
#include "game/race/Statistics.h"
#include "game/state/PrefKeys.h"
#include "scenes/SceneList.h"
#include "support/SceneHarness.h"
#include "BenchWindow.h"

using namespace engine;

namespace {

using render_bench::kH;
using render_bench::kW;

bool OpenGameWindow(benchmark::State& state) {
    if (!render_bench::OpenWindow(state)) return false;
    UiRenderer::Install();
    Device::SetScreenSize(kW, kH);
    Resources::SetRoot(TR_ASSETS_DIR);
    scenes::RegisterAll();
    return true;
}

void CloseGameWindow() {
    World::Get().Reset();
    UiRenderer::Uninstall();
    Window::Close();
}

// A returning player: consent given, name set, past the first launch.
void ReturningPlayer() {
    PrefStore::SetInt(game::keys::PolicyCheckDB, 1);
    PrefStore::SetInt(game::keys::SetPlayerName, 1);
    PrefStore::SetInt(game::keys::FTime, 1);
}

// The render scale under test: 0 keeps the renderer's own choice.
void ApplyScale(benchmark::State& state) {
    Renderer::SetSceneScale(static_cast<float>(state.range(0)) / 100.f);
}

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// With TR_PHASES=finish every phase of the drawing (the renderer's phase
// hook) is finished with glFinish and timed on the wall clock: with
// LP_NUM_THREADS=0 that is each phase's whole work. With TR_PHASES=cpu the
// drawing thread's own CPU time is split by phase, nothing finished early;
// with TR_PHASES=wall its wall-clock time (where it waits for the
// rasteriser threads shows as wall time beyond its CPU time).
// Either adds counters "<phase>Ms" (per frame), and the 3D draw calls and triangles of each phase.
struct PhaseClock {
    bool finish = false, wall = false;
    double wall0 = 0.0, cpu0 = 0.0;
    std::map<std::string, double> ms, draws, tris;
    int draws0 = 0;
    long tris0 = 0;

    static double Wall() {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    static double ThreadCpu() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
    void Start() {
        wall0 = Wall();
        cpu0 = ThreadCpu();
        draws0 = 0;
        tris0 = 0;
    }
    void Mark(const char* phase) {
        if (finish) glFinish();
        const double w = Wall(), c = ThreadCpu();
        ms[phase] += finish || wall ? w - wall0 : c - cpu0;
        wall0 = w;
        cpu0 = c;
        // The renderer's counts restart with each frame's drawing.
        const FrameStats& st = Renderer::stats();
        if (std::strcmp(phase, "step") == 0 || std::strcmp(phase, "swap") == 0) return;
        draws[phase] += st.drawCalls - draws0;
        tris[phase] += static_cast<double>(st.triangles - tris0);
        draws0 = st.drawCalls;
        tris0 = st.triangles;
    }
};
PhaseClock* g_phases = nullptr;

// One measured frame: the game's step, the drawing, the swap and the wait
// for the finished picture. Kept out of line so that an instruction
// profiler can count these frames alone
// (valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame(testing_support::SceneHarness& h) {
    if (g_phases) g_phases->Start();
    h.Step();
    if (g_phases) g_phases->Mark("step");
    Renderer::DrawFrame(kW, kH);
    Window::Swap();
    glFinish();
    if (g_phases) g_phases->Mark("swap");
}

// With TR_KEEP_SHOTS=DIR the first frame measured (always the same one) is
// kept as DIR/<name>.png. Two frames are drawn before the measured ones:
// the first frames build the driver's shader variants.
void Measure(benchmark::State& state, testing_support::SceneHarness& h, const std::string& name) {
    if (const char* keep = std::getenv("TR_KEEP_SHOTS"); keep && *keep) {
        DesktopShell::CaptureNextFrame();
        DesktopShell::DrawNow();
        DesktopShell::Screenshot(std::string(keep) + "/" + name + ".png");
    }
    for (int i = 0; i < 2; ++i) {
        Renderer::DrawFrame(kW, kH);
        Window::Swap();
    }
    glFinish();
    PhaseClock phases;
    const char* split = std::getenv("TR_PHASES");
    if (split && *split) {
        phases.wall = std::strcmp(split, "wall") == 0;
        phases.finish = !phases.wall && std::strcmp(split, "cpu") != 0;
        g_phases = &phases;
        Renderer::SetPhaseHook([](const char* phase) { g_phases->Mark(phase); });
    }
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) MeasuredFrame(h);
    if (g_phases) {
        Renderer::SetPhaseHook({});
        g_phases = nullptr;
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        for (const auto& [phase, total] : phases.ms) state.counters[phase + "Ms"] = total / n;
        for (const auto& [phase, total] : phases.draws) state.counters[phase + "Draws"] = total / n;
        for (const auto& [phase, total] : phases.tris) state.counters[phase + "Tris"] = total / n;
    }
    // CPU time of every thread (the renderer's workers included) per frame:
    // steadier than the wall clock on a busy machine.
    state.counters["cpuAllMs"] =
        (ProcessCpuSeconds() - cpu0) * 1e3 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const FrameStats& st = Renderer::stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws3d"] = st.drawCalls;
    state.counters["draws2d"] = Draw2D::drawCalls();
    state.counters["tris"] = static_cast<double>(st.triangles);
    state.counters["particles"] = st.particles;
    state.counters["closedGroups"] = st.closedGroups;
    state.counters["scene3d"] = st.sceneSkipped ? 0 : 1;
    state.counters["uiLayers"] = Draw2D::shadedPixels() / (static_cast<double>(kW) * kH);
    state.counters["scale"] = st.sceneScale;
    if (const auto* gl = glGetString(GL_RENDERER)) state.SetLabel(reinterpret_cast<const char*>(gl));
}

void BM_MenuFrame(benchmark::State& state) {
    if (!OpenGameWindow(state)) return;
    {
        testing_support::SceneHarness h;
        ApplyScale(state);
        const bool firstLaunch = state.range(1) != 0;
        if (!firstLaunch) ReturningPlayer();
        SceneManager::LoadScene(scenes::kMenuScene);
        World::Get().SwitchSceneNow();
        h.StepSeconds(3.2f);  // past the opening loading panel
        if (GameObject* reward = GameObject::Find("Canvas/DailyRewradPanel"); reward && !firstLaunch)
            reward->SetActive(false);
        Measure(state, h, std::string(firstLaunch ? "menu_first_launch_" : "menu_") + std::to_string(state.range(0)));
        Renderer::SetSceneScale(0.f);
    }
    CloseGameWindow();
}
// Args: the scene scale in percent (0: the renderer's choice), then 0 for a
// returning player's main menu, 1 for the first launch (the consent dialog
// over the name and daily reward dialogs).
BENCHMARK(BM_MenuFrame)->Args({0, 0})->Args({0, 1})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_LevelFrame(benchmark::State& state) {
    if (!OpenGameWindow(state)) return;
    {
        testing_support::SceneHarness h;
        ApplyScale(state);
        ReturningPlayer();
        PrefStore::SetInt(game::keys::AiRacerNoDb, 4);  // five boats
        PrefStore::SetInt(game::keys::LapNoDb, 3);
        SceneManager::LoadScene(2);  // level 1
        World::Get().SwitchSceneNow();
        h.Step();
        if (!h.StepUntil([] { return game::RaceManager::instance && game::RaceManager::instance->raceStarted; },
                         3000)) {
            state.SkipWithError("the race does not start");
            CloseGameWindow();
            return;
        }
        for (game::Statistics* s : FindObjectsOfType<game::Statistics>(true))
            if (s->IsPlayer()) s->AIMode();
        h.StepSeconds(8.f);  // up to speed, the field strung out ahead
        Measure(state, h, "race_" + std::to_string(state.range(0)));
        Renderer::SetSceneScale(0.f);
    }
    CloseGameWindow();
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(100)->Arg(75)->Arg(67)->Arg(60)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
