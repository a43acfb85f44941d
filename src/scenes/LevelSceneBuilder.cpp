#include "scenes/LevelSceneBuilder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Water.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSurface.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointContainer.h"
#include "game/race/DataLoader.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceUI.h"
#include "game/race/RankManager.h"
#include "game/race/SoundManager.h"
#include "game/race/WaypointCircuit.h"
#include "platform/presentation/RaceCameraManager.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/BoatStuntWiring.h"
#include "scenes/CourseLifeBuilder.h"
#include "scenes/LevelHud.h"
#include "scenes/NitroAndAiWiring.h"
#include "scenes/RaceTemplates.h"
#include "scenes/ServicesWiring.h"
#include "scenes/SpeedFeelWiring.h"
#include "scenes/UnreadableCourseScene.h"
#include "scenes/course/CourseBuilder.h"
#include "scenes/course/CourseCheckpoint.h"
#include "scenes/course/CourseFile.h"
#include "scenes/course/CourseVolume.h"

namespace scenes {

using namespace engine;
using game::RaceUI;

namespace {

GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return World::Get().CreateObject(name, parent);
}

// The look (and, for solid things, the shape) of a placed course object:
// the content library's model of its kind, stretched to the object's size.
enum class Solid {
    None,       // boats pass through (gates and pads)
    Triangles,  // boats collide with the model's triangles
    Convex,     // boats collide with the model's convex hull: solid, so nothing is caught inside it
    Post,       // an upright capsule round the model: what a boat, a probe or a sensor meets
};
struct KindModel {
    const char* kind;
    const char* mesh;
    bool round;  // an upright cylinder: size.x is its diameter
    Solid solid;
};
const KindModel kModels[] = {
    {"ramp", "Ramp", false, Solid::Convex},
    {"buoy.red", "Buoy", true, Solid::Post},
    {"buoy.green", "Buoy", true, Solid::Post},
    {"buoy.yellow", "Buoy", true, Solid::Post},
    {"island", "Island", true, Solid::Triangles},
    {"rock", "Rock", true, Solid::Triangles},
    {"crate", "Crate", false, Solid::Triangles},
    {"finishLine", "FinishArch", false, Solid::None},
    {"checkpointMarker", "CourseMarker", false, Solid::None},
    {"jumpPad", "JumpPad", false, Solid::None},
    {"nitroZone", "NitroPad", false, Solid::None},
};

void AddModel(GameObject& g, const CourseVolume& v) {
    for (const KindModel& k : kModels) {
        if (v.kind != k.kind) continue;
        MeshPtr mesh = Content::Mesh(k.mesh);
        if (!mesh) return;
        // A child carries the model so the object's own scale (and the
        // trigger box sized from the volume) stays as placed.
        GameObject* model = World::Get().CreateObject("Model", &g);
        MeshRenderer* r = Content::AddModel(model, k.mesh);
        const Vector3 ext = mesh->boundsMax - mesh->boundsMin;
        auto ratio = [](float want, float have) { return have > 1e-4f && want > 0.f ? want / have : 1.f; };
        Vector3 scale{ratio(v.size.x, ext.x), ratio(v.size.y, ext.y), ratio(k.round ? v.size.x : v.size.z, ext.z)};
        if (k.solid == Solid::None) {
            // Gates and pads: stretched across, kept in proportion otherwise.
            const float across = ratio(v.size.x, ext.x);
            scale = {across, v.kind == "jumpPad" || v.kind == "nitroZone" ? 1.f : across, ratio(v.size.z, ext.z)};
            if (v.kind == "finishLine" || v.kind == "checkpointMarker") scale.z = across;
        }
        model->transform().SetLocalScale(scale);
        if (r && v.kind == "buoy.green") r->SetColor(0, {0.1f, 0.7f, 0.2f, 1.f});
        if (r && v.kind == "buoy.yellow") r->SetColor(0, {1.f, 0.85f, 0.2f, 1.f});
        if (k.solid == Solid::Post) {
            auto* cap = model->AddComponent<CapsuleCollider>();
            cap->center = 0.5f * (mesh->boundsMin + mesh->boundsMax);
            cap->radius = 0.5f * std::max(ext.x, ext.z);
            cap->height = ext.y;
            cap->direction = 1;
        } else if (k.solid == Solid::Triangles || k.solid == Solid::Convex) {
            std::vector<Vector3> points;
            points.reserve(mesh->vertices.size());
            for (const Vertex& vert : mesh->vertices) points.push_back(vert.position);
            std::vector<uint32_t> indices(mesh->indices.begin(), mesh->indices.end());
            auto* collider = model->AddComponent<MeshCollider>();
            collider->convex = k.solid == Solid::Convex;
            collider->SetMesh(std::move(points), std::move(indices));
        }
        return;
    }
}

// The placed course stays where it was built: its gates, zones, pads, rails,
// islands, rocks, buoys, ramps and crates never move (a crate breaks by going
// away), so the physics need not look at them every step.
void MarkStatic(GameObject& root) {
    root.Visit(true, [](GameObject& g) {
        g.isStatic = true;
        return true;
    });
}

// The course's objects, with the race's components on the path, the
// checkpoints and the markers.
void BuildCourse(int level, game::RaceManager& rm) {
    std::optional<Course> course = CourseFile::LoadLevel(level);
    if (!course) return;
    Water::Settings w = Water::settings();
    w.level = course->waterLevel;
    Water::Configure(w);
    const PlacedCourse placed = CourseBuilder::Place(*course);
    // Every pass-through volume of the course (line, checkpoints, zones, pads,
    // rail ends, stunt volumes) becomes a trigger box of its size.
    placed.root->Visit(true, [](GameObject& g) {
        auto* v = g.GetComponent<CourseVolume>();
        if (v && v->trigger && !g.GetComponent<BoxCollider>()) {
            auto* box = g.AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = v->size;
        }
        return true;
    });
    std::vector<std::pair<GameObject*, CourseVolume*>> volumes;
    placed.root->Visit(true, [&](GameObject& g) {
        if (auto* v = g.GetComponent<CourseVolume>()) volumes.emplace_back(&g, v);
        return true;
    });
    for (auto& [g, v] : volumes) AddModel(*g, *v);
    MarkStatic(*placed.root);

    GameObject* sea = World::Get().CreateObject("Sea");
    sea->transform().SetPosition({0.f, course->waterLevel, 0.f});
    sea->AddComponent<WaterSurface>();
    rm.pathContainer = placed.pathContainer;
    rm.spawnpointContainer = placed.spawnpointContainer;
    rm.checkpointContainer = placed.checkpointContainer;
    rm.CheckPointsObj = placed.checkPointObjects;
    if (GameObject* cps = placed.checkpointContainer) {
        cps->AddComponent<game::CheckpointContainer>();
        for (Transform* t : cps->transform().children()) {
            auto* from = t->gameObject()->GetComponent<CourseCheckpoint>();
            if (!from) continue;
            auto* cp = t->gameObject()->AddComponent<game::Checkpoint>();
            cp->checkpointType = from->checkpointType == CourseCheckpoint::kSpeedtrap
                                     ? game::Checkpoint::CheckpointType::Speedtrap
                                     : game::Checkpoint::CheckpointType::TimeCheckpoint;
            cp->timeToAdd = from->timeToAdd;
        }
    }
}

}  // namespace

// The sun and the player's chase camera (the race gives it the player's boat
// when the countdown begins).
void BuildCameraAndLight() {
    World& w = World::Get();
    GameObject* sun = w.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    GameObject* cam = w.CreateObject("Main Camera");
    cam->AddComponent<Camera>();
    cam->AddComponent<AudioListener>();
    cam->AddComponent<platform::ChaseCamera>();
    AddSpeedFeel(*cam);
}

// The starting-grid camera (off until a grid is shown) high behind the grid,
// and the camera manager that switches between it and the chase camera.
static void BuildRaceCameras(game::RaceManager& rm) {
    World& w = World::Get();
    GameObject* grid = w.CreateObject("StartingGridCamera");
    grid->AddComponent<Camera>();
    grid->AddComponent<AudioListener>();
    if (rm.spawnpointContainer && !rm.spawnpointContainer->transform().children().empty()) {
        const Transform* first = rm.spawnpointContainer->transform().children().front();
        const Vector3 at = first->position() + first->forward() * 25.f + Vector3(0.f, 12.f, 0.f);
        grid->transform().SetPosition(at);
        grid->transform().LookAt(first->position() - first->forward() * 20.f);
    }
    grid->SetActive(false);
    auto* cams = w.CreateObject("RaceCameras")->AddComponent<platform::RaceCameraManager>();
    cams->startingGridCamera = grid;
    cams->playerCamera = GameObject::Find("Main Camera");
}

void BuildLevelScene(Scene&, int level) {
    if (UnreadableCourseScene::BuildIfUnreadable(level)) return;
    RegisterRaceTemplates();
    BuildCameraAndLight();

    // The race manager's object first: the manager and the ranking exist
    // before any racer is created.
    GameObject* managerObject = Make("RaceManager");
    auto* rm = managerObject->AddComponent<game::RaceManager>();
    managerObject->AddComponent<game::RankManager>();
    managerObject->AddComponent<game::DataLoader>();
    rm->loadRacePreferences = true;
    rm->playerCar = PlayerVehiclePath(1);
    rm->opponentCars = AiVehiclePaths();
    rm->_playerSpawnPosition = game::PlayerSpawnPosition::Randomized;
    rm->_aiSpawnType = game::AISpawnType::Randomized;

    BuildCourse(level, *rm);
    rm->racerName = kRacerNameTemplate;
    rm->playerPointer = kPlayerPointerTemplate;
    rm->opponentPointer = kOpponentPointerTemplate;
    BuildRaceCameras(*rm);

    GameObject* soundObject = Make("SoundManager");
    auto* sound = soundObject->AddComponent<game::SoundManager>();
    sound->defaultSounds.countdownSound = AudioLibrary::Clip("CountdownTick");
    sound->defaultSounds.startRaceSound = AudioLibrary::Clip("StartHorn");
    sound->defaultSounds.checkpointSound = AudioLibrary::Clip("CheckpointChime");
    sound->defaultSounds.speedTrapSound = AudioLibrary::Clip("SpeedTrap");
    sound->backgroundMusic = AudioLibrary::MusicTracks();
    sound->musicStart = game::SoundManager::MusicStart::BeforeCountdown;

    GameObject* hud = Make("RaceUI");
    auto* ui = hud->AddComponent<RaceUI>();
    BuildLevelHud(*rm, *ui);
    WireLevelStunts();
    BuildNitroHud();
    BuildCourseLife(level);
    AddLevelServices(*rm);
}

// The classic races place the courses too: the same trigger boxes and models.
void DressCourse(GameObject* root) {
    if (!root) return;
    std::vector<std::pair<GameObject*, CourseVolume*>> volumes;
    root->Visit(true, [&](GameObject& g) {
        auto* v = g.GetComponent<CourseVolume>();
        if (v && v->trigger && !g.GetComponent<BoxCollider>()) {
            auto* box = g.AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = v->size;
        }
        if (v) volumes.emplace_back(&g, v);
        return true;
    });
    for (auto& [g, v] : volumes) AddModel(*g, *v);
    MarkStatic(*root);
}

}  // namespace scenes
