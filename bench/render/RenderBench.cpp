// Frame rate of a race-sized scene at 1280x720 (software GL under Xvfb
// here), and the CPU cost of drawing the HUD's text.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/Window.h"
#include "BenchWindow.h"

using namespace engine;

namespace {

using render_bench::kH;
using render_bench::kW;
using render_bench::OpenWindow;

// Five boats on the start line, forty ramps down the course, an island.
GameObject* BuildRace(int deviceClass) {
    World& w = World::Get();
    w.Reset();
    Time::Reset();
    // The store is opened and LowerDvc set before the first object is created, so whatever reads
    // the key during the build finds this run's value.
    PrefStore::OpenInMemory();
    PrefStore::SetInt("LowerDvc", deviceClass);
    w.BeginBuild();
    GameObject* cam = w.CreateObject("Main Camera");
    cam->AddComponent<Camera>();
    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({50.f, 30.f, 0.f});
    sun->AddComponent<Light>();
    w.CreateObject("Water")->AddComponent<WaterSurface>();
    for (int i = 0; i < 5; ++i) {
        GameObject* b = w.CreateObject("Boat");
        // The boats stand 4 apart, at x = -8, -4, 0, 4 and 8, with the models Boat1 to Boat5.
        b->transform().SetPosition({-8.f + 4.f * static_cast<float>(i), 0.2f, 0.f});
        Content::AddModel(b, "Boat" + std::to_string(i + 1));
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* r = w.CreateObject("Ramp");
        // Even ramps go left and odd ones right, each shifted by 0 to 4: ramp 0 is at x -14, z 30,
        // ramp 1 at x 15, z 55, and ramp 39 at x 18, z 1005.
        r->transform().SetPosition(
            {(i % 2 ? 14.f : -14.f) + static_cast<float>(i % 5), 0.f, 30.f + 25.f * static_cast<float>(i)});
        // The product is taken before the remainder: ramp 3 gives 51 % 40 = 11, a yaw of -9
        // degrees. As 17 and 40 share no factor, the forty ramps get forty different yaws from -20
        // to 19.
        r->transform().SetEulerAngles({0.f, static_cast<float>(i * 17 % 40) - 20.f, 0.f});
        Content::AddModel(r, "Ramp");
    }
    GameObject* island = w.CreateObject("Island");
    island->transform().SetPosition({60.f, 0.f, 300.f});
    Content::AddModel(island, "Island");
    w.EndBuild();
    return cam;
}

void BM_RaceFrame(benchmark::State& state) {
    if (!OpenWindow(state)) return;
    GameObject* cam = BuildRace(static_cast<int>(state.range(0)));
    float z = -14.f;
    for (auto _ : state) {
        // Half a unit per frame at a fixed step of 1/60 s is 30 units per game second, however
        // long the frame really takes. The view therefore depends on the iteration number and not
        // on the machine's speed.
        z += 0.5f;
        cam->transform().SetPosition({0.f, 4.f, z});
        cam->transform().LookAt({0.f, 1.f, z + 20.f});
        World::Get().Frame(1.f / 60.f);
        Renderer::DrawFrame(kW, kH);
        Window::Swap();
        // Waits until GL has finished the picture. Without it the loop could time little more than
        // the queueing of commands.
        glFinish();
    }
    // A rate counter is divided by the measured time, which UseRealTime below makes wall-clock
    // time. The draws and tris counters are the renderer's figures after the last frame, not sums
    // over the run.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = Renderer::stats().drawCalls;
    state.counters["tris"] = static_cast<double>(Renderer::stats().triangles);
    World::Get().Reset();
    Window::Close();
}
BENCHMARK(BM_RaceFrame)->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The HUD's text each frame: 12 labels, of which the race timer and the
// speed change every frame (so they are shaped and uploaded again).
void BM_HudText(benchmark::State& state) {
    if (!OpenWindow(state)) return;
    TextRenderer::Init();
    const char* fixed[] = {"POS", "LAP", "1/5", "2/3", "BEST", "Nitro", "स्तर 3", "レース", "WRONG WAY", "3"};
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        char timer[32], speed[32];
        // The last field counts frames, not hundredths: frame 3725 prints 01:02:05. This text
        // never repeats within a run, while the speed goes round 80 values, from 40 to 119.
        std::snprintf(timer, sizeof timer, "%02ld:%02ld:%02ld", frame / 3600, frame / 60 % 60, frame % 60);
        std::snprintf(speed, sizeof speed, "%ld km/h", 40 + frame % 80);
        Draw2D::Begin(kW, kH);
        float y = 20.f;
        for (const char* s : fixed) {
            TextRenderer::Draw(s, 20.f, y, 28.f, Vector4(1.f));
            y += 36.f;
        }
        TextRenderer::Draw(timer, 900.f, 20.f, 40.f, Vector4(1.f));
        TextRenderer::Draw(speed, 900.f, 80.f, 40.f, Vector4(1.f));
        Draw2D::End();
        // Sends the commands off without waiting for them to finish, unlike the glFinish in
        // BM_RaceFrame, because the CPU's share is what is measured here.
        glFlush();
    }
    state.counters["cache"] = static_cast<double>(TextRenderer::cacheSize());
    Window::Close();
}
BENCHMARK(BM_HudText)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_MeasureText(benchmark::State& state) {
    TextRenderer::Init();
    // The result is otherwise unused, so DoNotOptimize keeps the call from being dropped. This
    // benchmark opens no window of its own, so Init and Measure must not count on one.
    for (auto _ : state) benchmark::DoNotOptimize(TextRenderer::Measure("Level 3 स्तर 3 レベル", 28.f));
}
BENCHMARK(BM_MeasureText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
