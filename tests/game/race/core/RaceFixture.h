/*
 * Builds a complete race in code, so tests can place boats at exact distances and check what the
 * race logic makes of it. A test stores its settings with SetKeys, then calls Load, which
 * registers and switches to a scene built by BuildRaceScene from a RaceOptions. StepToStart waits
 * out the countdown where a started race is needed. Drive and DriveUntil then move the boats by
 * writing their transforms and stepping the harness, with the distances kept in a map owned by the
 * test. The accessors go through singletons and scene searches, so they are usable only once a
 * scene is loaded.
 */
#pragma once
// A small race scene for the race core's tests: a square course of path
// nodes (side 200 m, node every 50 m, lap 800 m), eight grid slots behind the
// line at node 0, a finish-line trigger, four time checkpoints, and scripted boats
// (kinematic bodies with a box hull, Statistics and ProgressTracker) that the
// tests move along the course.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointContainer.h"
#include "game/race/ProgressTracker.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceUI.h"
#include "game/race/RankManager.h"
#include "game/race/Statistics.h"
#include "game/race/WaypointCircuit.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/SceneHarness.h"

namespace race_test {

using namespace engine;
using namespace game;

// These options shape the scene itself. The number of racers and laps comes from the stored keys
// instead, so aiTemplates is how many AI boats there are to choose from, not how many race.
struct RaceOptions {
    int aiTemplates = 4;
    int spawnPoints = 8;
    bool checkpoints = true;
    PlayerSpawnPosition playerSpawn = PlayerSpawnPosition::Selected;
    int playerStartRank = 1;
    AISpawnType aiSpawn = AISpawnType::Order;
    float countdownDelay = 3.f;
    std::function<void(RaceManager&)> configure;
};

// The body is kinematic and without gravity, so a boat stays exactly where Place or a test puts
// it. The collider sits on a child, which lets tests tell a layer change on the hull from one on
// the root.
inline void BuildBoat(GameObject& root, bool player, const std::string& vehicle) {
    if (player) root.tag = "Player";
    auto* rb = root.AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    GameObject* hull = World::Get().CreateObject("Hull", &root);
    hull->AddComponent<BoxCollider>()->size = {2.f, 1.f, 4.f};
    auto* s = root.AddComponent<Statistics>();
    s->racerDetails.racerName = root.name;
    s->racerDetails.vehicleName = vehicle;
    root.AddComponent<ProgressTracker>();
}

inline void RegisterTestBoats(int aiTemplates) {
    // Clearing first makes repeated calls possible, and drops templates left by an earlier scene.
    Templates::Clear();
    Templates::Register("Test/Player", [](GameObject& g) { BuildBoat(g, true, "Player boat"); });
    // The index is captured by value because the builder runs when a boat is instantiated, after
    // this loop has ended.
    for (int k = 0; k < aiTemplates; ++k)
        Templates::Register("Test/AI" + std::to_string(k),
                            [k](GameObject& g) { BuildBoat(g, false, "AI boat " + std::to_string(k)); });
}

constexpr float kSide = 200.f;

// The square's nodes in driving order, from the middle of its west side
// (the origin, where the line is) north along +Z, then clockwise seen from
// above. The grid lies behind the line on the same side.
inline std::vector<Vector3> SquarePath() {
    // Each side adds its starting corner and three points after it, and leaves its end corner to
    // the next side. That gives 16 distinct nodes, 200 / 4 = 50 m apart.
    std::vector<Vector3> nodes;
    const int perSide = 4;
    const float step = kSide / perSide;
    for (int k = 0; k < perSide; ++k) nodes.push_back({0.f, 0.f, k * step});
    for (int k = 0; k < perSide; ++k) nodes.push_back({k * step, 0.f, kSide});
    for (int k = 0; k < perSide; ++k) nodes.push_back({kSide, 0.f, kSide - k * step});
    for (int k = 0; k < perSide; ++k) nodes.push_back({kSide - k * step, 0.f, 0.f});
    std::vector<Vector3> out;
    // Starting two nodes later and shifting by 100 m puts node 0 in the middle of the west side:
    // nodes[2] = (0, 0, 100) becomes the origin. The last node is nodes[1], at (0, 0, -50), so the
    // route closes on the line.
    for (size_t k = 0; k < nodes.size(); ++k) out.push_back(nodes[(k + 2) % nodes.size()] - Vector3(0.f, 0.f, 100.f));
    return out;
}

inline void BuildRaceScene(const RaceOptions& o) {
    RegisterTestBoats(o.aiTemplates);
    World& w = World::Get();
    GameObject* mo = w.CreateObject("RaceManager");
    auto* rm = mo->AddComponent<RaceManager>();
    mo->AddComponent<RankManager>();
    rm->playerCar = "Test/Player";
    for (int k = 0; k < o.aiTemplates; ++k) rm->opponentCars.push_back("Test/AI" + std::to_string(k));
    rm->_playerSpawnPosition = o.playerSpawn;
    rm->playerStartRank = o.playerStartRank;
    rm->_aiSpawnType = o.aiSpawn;
    rm->countdownDelay = o.countdownDelay;

    GameObject* path = w.CreateObject("Path");
    auto* circuit = path->AddComponent<WaypointCircuit>();
    int k = 0;
    // The list order is the driving order, so distances along the course follow from the order in
    // which the nodes are added.
    for (const Vector3& p : SquarePath()) {
        GameObject* n = w.CreateObject("Node" + std::to_string(k++), path);
        n->transform().SetPosition(p);
        circuit->waypointList.items.emplace_back(n);
    }
    rm->pathContainer = path;

    GameObject* spawns = w.CreateObject("SpawnPoints");
    for (int s = 0; s < o.spawnPoints; ++s) {
        GameObject* sp = w.CreateObject("Spawn" + std::to_string(s), spawns);
        // Slots alternate between 4 m left and right of the course, each 8 m further back: slot 0
        // is at (-4, -10) in x and z, slot 7 at (4, -66). All eight stay on the straight, which
        // reaches back to z = -100.
        sp->transform().SetPosition({(s % 2) * 8.f - 4.f, 0.f, -10.f - 8.f * s});
    }
    rm->spawnpointContainer = spawns;

    GameObject* line = w.CreateObject("FinishLine");
    line->tag = "FinishLine";
    line->transform().SetPosition({0.f, 0.f, 0.f});
    auto* box = line->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The trigger is 40 m wide across the course and 2 m deep along it, so it also covers boats
    // that cross away from the centre line.
    box->size = {40.f, 10.f, 2.f};

    if (o.checkpoints) {
        GameObject* cps = w.CreateObject("Checkpoints");
        cps->AddComponent<CheckpointContainer>();
        // The centres lie on the course at 50, 200, 400 and 600 m. The first comes after the line,
        // so a lap begins with none of its checkpoints passed.
        const Vector3 at[4] = {{0, 0, 50}, {100, 0, 100}, {kSide, 0, 0}, {100, 0, -100}};
        for (int c = 0; c < 4; ++c) {
            GameObject* g = w.CreateObject("Checkpoint" + std::to_string(c), cps);
            g->transform().SetPosition(at[c]);
            auto* t = g->AddComponent<BoxCollider>();
            t->isTrigger = true;
            // The boxes are not turned with the course. On the two sides that run along X, the 40
            // m lies in the driving direction, so a boat enters those triggers about 20 m before
            // the centre.
            t->size = {40.f, 10.f, 10.f};
            auto* cp = g->AddComponent<Checkpoint>();
            cp->timeToAdd = 5.f;
        }
        rm->checkpointContainer = cps;
    }
    w.CreateObject("CheckPointObjects");

    GameObject* uiObject = w.CreateObject("RaceUI");
    auto* ui = uiObject->AddComponent<RaceUI>();
    GameObject* canvas = w.CreateObject("Canvas");
    GameObject* panel = w.CreateObject("RacePanel", canvas);
    ui->racePanel = panel;
    auto label = [&](const char* name, GameObject* parent) {
        return w.CreateObject(name, parent)->AddComponent<Text>();
    };
    ui->racingUI.countdown = label("Countdown", panel);
    ui->racingUI.raceInfo = label("RaceInfo", panel);
    ui->racingUI.finishedText = label("FinishedText", panel);
    ui->racingUI.rank = label("Rank", panel);
    ui->racingUI.lap = label("Lap", panel);
    ui->racingUI.previousLapTime = label("PreviousLapTime", panel);
    ui->racingUI.bestLapTime = label("BestLapTime", panel);
    ui->racingUI.currentLapTime = label("CurrentLapTime", panel);
    ui->racingUI.wrongwayText = label("WrongWayText", panel);
    GameObject* results = w.CreateObject("Results", canvas);
    for (int row_ = 0; row_ < 4; ++row_) {
        GameObject* row = w.CreateObject("Row" + std::to_string(row_), results);
        RaceUI::RacerInfoUI r;
        r.position = label("Position", row);
        r.name = label("Name", row);
        r.totalTime = label("TotalTime", row);
        ui->raceResults.push_back(r);
    }
    GameObject* fail = w.CreateObject("FailRacePanel", canvas);
    ui->failRacePanel = fail;
    ui->failTitle = label("FailTitle", fail);
    ui->failReason = label("FailReason", fail);
    GameObject* cash = w.CreateObject("CashUIPanel", canvas);
    rm->CashUIPanel = cash;
    rm->CashText = label("CashAddText", cash);
    rm->nextButton = w.CreateObject("nextButton", cash);
    // The button is switched off by itself as well as through its panel, so showing the cash panel
    // does not bring it up.
    rm->nextButton->SetActive(false);
    cash->SetActive(false);
    rm->FailedPanel = w.CreateObject("FailedPanel", canvas);
    rm->FailedPanel->SetActive(false);
    // The hook runs last, when the manager is fully wired, so a test can override anything set
    // above.
    if (o.configure) o.configure(*rm);
}

// A race scene loaded at a build index (2 = level 1), so the scene name and
// the build index are those of a level.
class RaceTest : public ::testing::Test {
protected:
    testing_support::SceneHarness harness;

    void SetUp() override {
        // Audio and vehicle settings are global state that outlives a scene, so each test resets
        // them before it starts.
        Resources::SetRoot(TR_ASSETS_DIR);
        AudioListener::ResetGlobals();
        platform::VehicleSettings::Reset();
    }
    void TearDown() override { AudioListener::ResetGlobals(); }

    void Load(const RaceOptions& o = {}, int buildIndex = 2) {
        // Without this, a test that loads several times, as the roll cases do, would register the
        // same build index again.
        SceneManager::ClearRegistry();
        // The builder stays registered after Load returns, so it keeps its own options instead of
        // referring to an argument that may be a temporary.
        const RaceOptions copy = o;
        SceneManager::Register(buildIndex, "TestLevel" + std::to_string(buildIndex),
                               [copy](Scene&) { BuildRaceScene(copy); });
        SceneManager::LoadScene(buildIndex);
        // Makes the switch at once. The step after it gives the new scene a first frame before the
        // test looks anything up.
        World::Get().SwitchSceneNow();
        harness.Step();
    }

    RaceManager& rm() { return *RaceManager::instance; }
    RankManager& ranks() { return *RankManager::instance; }
    RaceUI& ui() { return *RaceUI::instance; }
    WaypointCircuit& circuit() { return *FindObjectOfType<WaypointCircuit>(); }
    // The last distance has to include the stretch from the final node back to node 0: 16 x 50 =
    // 800 m, where the nodes alone span 750.
    float lapLength() { return circuit().distances.back(); }

    std::vector<Statistics*> racers() { return FindObjectsOfType<Statistics>(true); }
    Statistics* player() {
        GameObject* p = GameObject::FindWithTag("Player");
        return p ? p->GetComponent<Statistics>() : nullptr;
    }
    std::vector<Statistics*> ais() {
        std::vector<Statistics*> out;
        for (Statistics* s : racers())
            if (!s->IsPlayer()) out.push_back(s);
        return out;
    }

    // Puts a racer on the course `dist` metres along it, facing the way of the course.
    void Place(Statistics* s, float dist) {
        const auto p = circuit().GetRoutePoint(dist);
        s->transform()->SetPositionAndRotation(p.position, Quat::LookRotation(p.direction));
    }
    // Steps until the countdown has released the racers.
    void StepToStart() {
        // A failed ASSERT in a helper returns from the helper only, so the test itself goes on
        // after a countdown that never ends.
        ASSERT_TRUE(harness.StepUntil([&] { return rm().raceStarted; }, 2000));
    }

    // Drives as Drive does, one frame at a time, until pred() holds (at most
    // maxSeconds); returns whether it did.
    bool DriveUntil(std::map<Statistics*, float>& dist, const std::map<Statistics*, float>& speed,
                    const std::function<bool()>& pred, float maxSeconds) {
        const int frames = static_cast<int>(maxSeconds / harness.frameTime());
        for (int f = 0; f < frames; ++f) {
            // The condition is tested before moving, so if it already holds no boat moves and no
            // time passes.
            if (pred()) return true;
            Drive(dist, speed, harness.frameTime());
        }
        return pred();
    }

    // Drives every racer along the course at its own speed (m/s) for `seconds`;
    // `dist` holds each racer's distance and is updated.
    void Drive(std::map<Statistics*, float>& dist, const std::map<Statistics*, float>& speed, float seconds) {
        // Rounds to the nearest frame. A quotient such as 149.9999 gives 150 frames and not 149,
        // and DriveUntil's single frame time gives exactly one.
        const int frames = static_cast<int>(seconds / harness.frameTime() + 0.5f);
        for (int f = 0; f < frames; ++f) {
            // All boats are placed before the one step, so the race code sees them at the same
            // moment whatever their order in the map.
            for (auto& [s, d] : dist) {
                auto it = speed.find(s);
                // A racer without a speed is left alone, so anything the race code does to its
                // position stands.
                if (it == speed.end()) continue;
                // The distance is never wrapped: it may be negative behind the line or pass 800 on
                // later laps, and Place hands it to the circuit as it is.
                d += it->second * harness.frameTime();
                Place(s, d);
            }
            harness.Step();
        }
    }
};

inline void SetKeys(const std::map<std::string, int>& keys) {
    // Other keys keep their values. Tests call this before Load, since the scene's setup reads the
    // settings.
    for (const auto& [k, v] : keys) PrefStore::SetInt(k, v);
}

}  // namespace race_test
