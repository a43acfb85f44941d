// Whole-race timings, headless: the level scene built from its course file,
// the player and the AI boats racing on the water (the AI drivers steer
// their boats; the player's boat holds the gas), progress, ranking and the
// HUD refreshed every frame.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/RaceManager.h"
#include "game/race/RankManager.h"
#include "game/race/WaypointCircuit.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/TouchButton.h"
#include "scenes/SceneList.h"

namespace {

using namespace engine;

void StartRace(int level, int boats) {
    World::Get().Reset();
    Time::Reset();
    Random::InitState(1);
    AudioListener::ResetGlobals();
    Resources::SetRoot(TR_ASSETS_DIR);
    PrefStore::OpenInMemory();
    PrefStore::AttachToWorld();
    PrefStore::SetInt(game::keys::AiRacerNoDb, boats);
    PrefStore::SetInt(game::keys::LapNoDb, 3);
    PrefStore::SetString(game::keys::Controls, "buttons");
    scenes::RegisterAll();
    SceneManager::LoadScene(level + 1);
    World::Get().SwitchSceneNow();
    while (!game::RaceManager::instance || !game::RaceManager::instance->raceStarted) World::Get().Frame(1.f / 60.f);
    if (GameObject* gas = GameObject::Find("WavoCanvas/Controller Buttons/Gas"))
        gas->GetComponent<platform::TouchButton>()->Press();
}

// One second of racing (60 frames) per iteration.
void BM_RaceSecond(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0)), boats = static_cast<int>(state.range(1));
    StartRace(level, boats);
    int seconds = 0;
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f) World::Get().Frame(1.f / 60.f);
        // Keep measuring the opening minute of a race, where the field is close.
        if (++seconds == 60) {
            state.PauseTiming();
            StartRace(level, boats);
            seconds = 0;
            state.ResumeTiming();
        }
    }
    state.counters["frames/s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    PrefStore::DetachFromWorld();
    PrefStore::Close();
    World::Get().Reset();
}
BENCHMARK(BM_RaceSecond)->Args({1, 3})->Args({1, 5})->Args({12, 5})->Unit(benchmark::kMillisecond);

// Building a level scene and its race (course, HUD, spawning), up to the countdown.
void BM_LevelLoad(benchmark::State& state) {
    for (auto _ : state) {
        World::Get().Reset();
        Time::Reset();
        Resources::SetRoot(TR_ASSETS_DIR);
        PrefStore::OpenInMemory();
        PrefStore::SetInt(game::keys::AiRacerNoDb, 5);
        scenes::RegisterAll();
        SceneManager::LoadScene(static_cast<int>(state.range(0)) + 1);
        World::Get().SwitchSceneNow();
        World::Get().Frame(1.f / 60.f);
        benchmark::DoNotOptimize(game::RankManager::instance.get());
        PrefStore::Close();
    }
    World::Get().Reset();
}
BENCHMARK(BM_LevelLoad)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
