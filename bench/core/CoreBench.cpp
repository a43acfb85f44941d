// Frame overhead of the world and the cost of delayed calls.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
class Idle : public Component {};

class Busy : public Component {
public:
    void OnFrame() override { counter++; }
    int counter = 0;
};

class Caller : public Component {
public:
    Caller() {
        Bind("Tick", [this] { ticks++; });
    }
    int ticks = 0;
};

void Fresh() {
    World::Get().Reset();
    Time::Reset();
}
}  // namespace

// A frame of a world holding N idle components on N objects (no callbacks overridden).
static void BM_FrameWithIdleComponents(benchmark::State& state) {
    Fresh();
    World& w = World::Get();
    for (int i = 0; i < state.range(0); ++i) w.CreateObject("Idle")->AddComponent<Idle>();
    for (int i = 0; i < 10; ++i) w.Frame(1.f / 60.f);
    for (auto _ : state) w.Frame(1.f / 60.f);
    state.counters["components"] = static_cast<double>(state.range(0));
    Fresh();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with every component receiving a frame callback.
static void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    Fresh();
    World& w = World::Get();
    for (int i = 0; i < state.range(0); ++i) w.CreateObject("Busy")->AddComponent<Busy>();
    for (auto _ : state) w.Frame(1.f / 60.f);
    Fresh();
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Scheduling 10,000 delayed calls and running them all in one frame.
static void BM_ScheduleAndRun10000DelayedCalls(benchmark::State& state) {
    Fresh();
    World& w = World::Get();
    std::vector<Caller*> callers;
    for (int i = 0; i < 100; ++i) callers.push_back(w.CreateObject("C")->AddComponent<Caller>());
    w.Frame(0.01f);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) callers[static_cast<size_t>(i % 100)]->Invoke("Tick", 0.f);
        w.Frame(0.01f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    Fresh();
}
BENCHMARK(BM_ScheduleAndRun10000DelayedCalls)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
