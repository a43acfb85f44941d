// A race-sized physics world: five powerboats driving on the water among 40
// static ramps, each boat probing the surface with its four hull contact
// points (20 ray casts a step).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "platform/vehicle/BoatRig.h"
#include "platform/vehicle/VehicleController.h"

namespace {

using namespace engine;
using namespace platform;

// Uses the global World, so one RaceWorld may exist at a time, and each benchmark builds its own
// before its timed loop starts.
struct RaceWorld {
    // onRamps: every boat rests on a ramp top, so all 20 probes cast their rays.
    explicit RaceWorld(bool onRamps = false) {
        World::Get().Reset();
        Time::Reset();
        PrefStore::OpenInMemory();
        World& w = World::Get();
        w.BeginBuild();
        for (int i = 0; i < 40; ++i) {
            GameObject* ramp = w.CreateObject("Ramp" + std::to_string(i));
            // Eight columns 120 apart and five rows 150 apart, so x runs from -420 to 420 and z
            // from -300 to 300. Ramp 10 is in column 2, row 1, at x = -180, z = -150.
            const float x = static_cast<float>(i % 8) * 120.f - 420.f;
            const float z = static_cast<float>(i / 8) * 150.f - 300.f;
            // The first five ramps are laid flat in a line at z 500, clear of the grid, one for
            // each boat. They are 40 apart and 12 wide, so a boat can't touch its neighbour's
            // ramp.
            if (onRamps && i < 5)
                ramp->transform().SetPosition({i * 40.f, 0.5f, 500.f});
            else
                ramp->transform().SetPositionAndRotation({x, 0.5f, z}, Quat::Euler(-8.f, i * 37.f, 0.f));
            ramp->AddComponent<BoxCollider>()->size = {12.f, 1.f, 30.f};
        }
        for (int i = 0; i < 5; ++i) {
            GameObject* root = w.CreateObject("Boat" + std::to_string(i));
            // On ramps, each boat starts just above the ramp with the same index; otherwise the
            // five start side by side on the water, 12 apart.
            root->transform().SetPosition(onRamps ? Vector3(i * 40.f, 1.5f, 500.f)
                                                  : Vector3(i * 12.f - 24.f, 0.4f, -60.f));
            // The same handling number, 1 to 5, goes to the rig and to the controller below; keep
            // them equal so both describe one boat.
            RigHull(*root, HandlingOf(i + 1));
            auto* vc = root->AddComponent<VehicleController>();
            vc->ApplyHandling(i + 1);
            vc->canControl = vc->raceStarted = true;
            // No throttle on the ramps, or the boats would drive off them and the probes would
            // lose their target.
            vc->throttleInput = onRamps ? 0.f : 1.f;
            vc->steerInput = 0.25f;
            boats[i] = vc;
        }
        w.EndBuild();
        // 200 frames of 0.02 s are 4 seconds of game time, spent before any timing begins. On the
        // ramps they let the boats settle.
        for (int i = 0; i < 200; ++i) w.Frame(0.02f);  // up to speed
    }
    ~RaceWorld() {
        // The world is emptied while the store is still open, so components are gone before it
        // closes.
        World::Get().Reset();
        PrefStore::Close();
    }
    VehicleController* boats[5]{};
};

void BM_PhysicsStepFiveBoats(benchmark::State& state) {
    RaceWorld race;
    for (auto _ : state) World::Get().Frame(0.02f);  // exactly one fixed step
    // Shows the size of the measured scene next to the timing.
    state.counters["bodies"] = Physics::bodyCount();
    state.counters["colliders"] = Physics::colliderCount();
}
BENCHMARK(BM_PhysicsStepFiveBoats)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepFiveBoatsOnRamps(benchmark::State& state) {
    RaceWorld race(true);
    for (auto _ : state) World::Get().Frame(0.02f);
    int grounded = 0;
    // Five boats with four contact points each make the expected 20; a lower count means the run
    // didn't measure what it is meant to.
    for (auto* b : race.boats) grounded += b->groundedCount();
    state.counters["grounded"] = grounded;  // 20: every probe hits a ramp
}
BENCHMARK(BM_PhysicsStepFiveBoatsOnRamps)->Unit(benchmark::kMicrosecond);

// One hull probe that finds the ramp under the boat.
void BM_HullProbeRay(benchmark::State& state) {
    RaceWorld race(true);
    // Starts 1.5 above the boat's position and reaches 2.1 down, so it ends 0.6 below that
    // position. The world isn't stepped in the loop, so the same ray is cast each time.
    const Vector3 origin = race.boats[0]->transform()->position() + Vector3(0, 1.5f, 0);
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::RaycastStatic(origin, Vec3::down, 2.1f, hit));
    // Casts the measured ray once more, untimed, to report whether it hits: 1 if so, 0 if not.
    state.counters["hit"] = Physics::RaycastStatic(origin, Vec3::down, 2.1f, hit) ? 1 : 0;
}
BENCHMARK(BM_HullProbeRay)->Unit(benchmark::kNanosecond);

void BM_RaycastAcrossTheCourse(benchmark::State& state) {
    RaceWorld race;
    // Starts just above the middle boat and looks 100 ahead; whether anything is hit depends on
    // where the boats got to during the warm-up.
    const Vector3 origin = race.boats[2]->transform()->position() + Vector3(0, 1.f, 0);
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(origin, Vec3::forward, 100.f, hit));
}

// A forward look-ahead ray that ends on a boat ahead (a compound body).
void BM_RaycastHitsABoat(benchmark::State& state) {
    RaceWorld race;
    const Vector3 target = race.boats[1]->transform()->position();
    // Starts 30 behind the boat and 0.5 above its position. At a length of 60, the boat is about
    // halfway along the ray.
    const Vector3 origin = target + Vector3(0, 0.5f, -30.f);
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(origin, Vec3::forward, 60.f, hit));
    state.counters["hit"] = Physics::Raycast(origin, Vec3::forward, 60.f, hit) ? 1 : 0;
}
BENCHMARK(BM_RaycastHitsABoat)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RaycastAcrossTheCourse)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
