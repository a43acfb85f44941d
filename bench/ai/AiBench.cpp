// The AI driver's own cost per boat: the frame's seven sensor rays and stuck
// check, and the physics step's navigation and input feeding, among five
// racers and 200 static obstacles (a course's buoys and scenery).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefStore.h"
#include "game/ai/AiBoatTuning.h"
#include "game/ai/OpponentControl.h"
#include "game/race/Statistics.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/CarPhysics.h"

namespace {

using namespace engine;
using namespace game;

// Builds the field in the one global World, so two of these must not exist at once. The pointers
// belong to that world and end with the Reset in the destructor.
struct AiField {
    AiField() {
        World::Get().Reset();
        Time::Reset();
        PrefStore::OpenInMemory();
        World& w = World::Get();
        w.BeginBuild();
        for (int i = 0; i < 200; ++i) {
            GameObject* g = w.CreateObject("Buoy" + std::to_string(i));
            // A grid of 20 columns and 10 rows, 30 apart, with x from -300 to 270 and z from 40 to
            // 310. Buoy 45 is in column 5, row 2, at x = -150, z = 100.
            g->transform().SetPosition({(i % 20) * 30.f - 300.f, 0.5f, (i / 20) * 30.f + 40.f});
            g->AddComponent<BoxCollider>()->size = {1.5f, 2.f, 1.5f};
        }
        aim = w.CreateObject("Aim");
        aim->transform().SetPosition({0.f, 0.f, 60.f});
        for (int i = 0; i < 5; ++i) {
            GameObject* root = w.CreateObject("AI" + std::to_string(i));
            // Two staggered lanes at x -3 and 3, each boat 7 further on, so z runs from 0 to 28.
            root->transform().SetPosition({(i % 2 ? 3.f : -3.f), 0.5f, i * 7.f});
            platform::RigHull(*root, platform::AiHandling());
            root->AddComponent<platform::CarPhysics>();
            auto* s = root->AddComponent<Statistics>();
            auto* ai = root->AddComponent<OpponentControl>();
            AiBoatTuning::Apply(*ai);
            stats.push_back(s);
            drivers.push_back(ai);
        }
        w.EndBuild();
        // All five racers head for the same point, 60 ahead of the first boat.
        for (Statistics* s : stats) s->target = &aim->transform();
        // Lets the first frames pass here, so that start-up work stays out of the timings.
        for (int i = 0; i < 5; ++i) w.Frame(1.f / 60.f);
    }
    ~AiField() {
        World::Get().Reset();
        PrefStore::Close();
    }
    GameObject* aim = nullptr;
    std::vector<Statistics*> stats;
    std::vector<OpponentControl*> drivers;
};

void BM_AiSensorsPerBoat(benchmark::State& state) {
    AiField f;
    // The middle boat, with two racers ahead of it and two behind.
    OpponentControl* ai = f.drivers[2];
    for (auto _ : state) {
        // Called directly, without running a world frame, so the boats stay put between iterations
        // and the timing holds this one driver's work. DoNotOptimize keeps the result in use.
        ai->OnAfterFrame();
        benchmark::DoNotOptimize(ai->avoidanceSteer);
    }
}
BENCHMARK(BM_AiSensorsPerBoat);

void BM_AiNavigationPerBoat(benchmark::State& state) {
    AiField f;
    OpponentControl* ai = f.drivers[2];
    for (auto _ : state) {
        // Again called by hand with no physics step around it, so the cost of moving the boats
        // isn't included.
        ai->OnPhysicsStep();
        benchmark::DoNotOptimize(ai->throttle);
    }
}
BENCHMARK(BM_AiNavigationPerBoat);

}  // namespace

BENCHMARK_MAIN();
