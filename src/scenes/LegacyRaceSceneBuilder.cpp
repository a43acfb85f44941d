#include "scenes/LegacyRaceSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Water.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/Light.h"
#include "engine/render/WaterSurface.h"
#include "game/legacy/AiRingsGenerator.h"
#include "game/legacy/CameraController.h"
#include "game/legacy/GameManager.h"
#include "game/legacy/LevelData.h"
#include "game/legacy/RaceRankShow.h"
#include "game/legacy/RingsGenerator.h"
#include "game/legacy/StartCamAnimationz.h"
#include "game/legacy/gamefinishscript.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WaypointDriver.h"
#include "scenes/LegacyRaceHud.h"
#include "scenes/LegacyTemplates.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/SpeedFeelWiring.h"
#include "scenes/course/CourseBuilder.h"
#include "scenes/course/CourseFile.h"

namespace scenes {

using namespace engine;

namespace {

constexpr float kRaceSeconds = 300.f;  // the clock counts down from five minutes
constexpr int kPlayerSlot = 1;         // the player starts second on the grid, the ships around
constexpr float kFinishBehindGrid = 15.f;
constexpr float kAiLanes[] = {-12.f, 0.f, 12.f};
constexpr float kAiThrottle = 1.f;
constexpr int kMaxRings = 10;
constexpr float kBorderBeyondLane = 30.f;  // metres outside the lane edge
constexpr float kLift = 4.f;               // metres the classic scene lies above the course file's heights

GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return World::Get().CreateObject(name, parent);
}

float YawOf(const Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

// Distance on the water (x, z) from p to the segment a-b.
float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector2 q{p.x, p.z}, u{a.x, a.z}, v{b.x, b.z};
    const Vector2 d = v - u;
    const float len2 = glm::dot(d, d);
    const float t = len2 > 0.f ? std::clamp(glm::dot(q - u, d) / len2, 0.f, 1.f) : 0.f;
    return glm::length(q - (u + d * t));
}

// A point of a path: where it is and the way the course runs there.
struct PathPoint {
    Vector3 position;
    float yaw;
};

// The classic layout of a course, worked out from its data.
struct Layout {
    std::vector<PathPoint> route;  // the nodes after the line, up to the finish, then the finish
    PathPoint finish;
    std::vector<int> gridSlots;  // the grid slots used: the player's first
};

// How high a boat put back at `p` sits clear of what stands there: the water,
// or a ramp's slope (with room for the hull), so it never lands inside a ramp.
float SeatHeight(const Course& c, const Vector3& p) {
    float y = c.waterLevel;
    constexpr float kMargin = 3.f;
    for (const CourseRamp& r : c.ramps) {
        Vector3 local = glm::inverse(Quat::Euler(0.f, r.yaw, 0.f)) * (p - r.position);
        if (std::fabs(local.x) > 0.5f * r.width + kMargin || std::fabs(local.z) > 0.5f * r.length + kMargin) continue;
        const float up = std::clamp((local.z + 0.5f * r.length) / r.length, 0.f, 1.f);
        y = std::max(y, c.waterLevel + r.height * up + 1.5f);
    }
    return y;
}

Layout PlanLayout(const Course& c, int racers) {
    Layout out;
    const auto& path = c.path;
    const int n = static_cast<int>(path.size());
    const Vector3 line = c.finishLine.position;
    const Vector3 ahead = Quat::Euler(0.f, c.finishLine.yaw, 0.f) * Vector3(0.f, 0.f, 1.f);
    // How far the grid reaches back behind the line.
    float back = 0.f;
    out.gridSlots.push_back(kPlayerSlot);
    for (int s = 0; static_cast<int>(out.gridSlots.size()) < racers && s < static_cast<int>(c.spawnPoints.size()); ++s)
        if (s != kPlayerSlot) out.gridSlots.push_back(s);
    for (int s : out.gridSlots)
        back = std::max(back, glm::dot(line - c.spawnPoints[static_cast<size_t>(s)].position, ahead));
    // Walk back along the lap from the line to a point behind the grid.
    float want = back + kFinishBehindGrid;
    int j = n - 1;  // the finish lies on the segment path[j] -> path[j + 1]
    Vector3 from = path[0];
    for (; j > 0; --j) {
        const Vector3 to = path[static_cast<size_t>(j)];
        const float len = glm::length(to - from);
        if (len >= want) {
            const Vector3 p = from + (to - from) * (want / len);
            out.finish = {Vector3(p.x, c.waterLevel, p.z), YawOf(from - to)};
            break;
        }
        want -= len;
        from = to;
    }
    for (int k = 1; k <= j; ++k) {
        const Vector3 next = k + 1 <= j ? path[static_cast<size_t>(k + 1)] : out.finish.position;
        out.route.push_back({path[static_cast<size_t>(k)], YawOf(next - path[static_cast<size_t>(k - 1)])});
    }
    out.route.push_back(out.finish);
    for (PathPoint& p : out.route) p.position.y = SeatHeight(c, p.position);
    return out;
}

GameObject* Pose(const std::string& name, GameObject* parent, const Vector3& p, float yaw) {
    GameObject* g = Make(name, parent);
    g->transform().SetPositionAndRotation(p, Quat::Euler(0.f, yaw, 0.f));
    return g;
}

BoxCollider* Gate(GameObject* g, const Vector3& size) {
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = {0.f, size.y * 0.5f - 1.f, 0.f};
    return box;
}

void PlaceCourse(const Course& course) {
    const PlacedCourse placed = CourseBuilder::Place(course);
    placed.root->transform().SetPosition({0.f, kLift, 0.f});
    DressCourse(placed.root);
    // Ramps are for driving up: running onto one costs no hit.
    if (Transform* ramps = placed.root->transform().Find("Ramps"))
        ramps->gameObject()->Visit(true, [](GameObject& g) {
            g.tag = "ignore";
            return true;
        });
    // What only the main races use stays out of the classic ones.
    for (const char* part : {"Checkpoints", "CheckPointObjects", "NitroZones", "Rails", "BrakeZones", "StuntVolumes"})
        if (Transform* t = placed.root->transform().Find(part)) t->gameObject()->SetActive(false);
    Water::Settings w = Water::settings();
    w.level = course.waterLevel + kLift;
    Water::Configure(w);
    GameObject* sea = Make("Sea");
    sea->transform().SetPosition({0.f, w.level, 0.f});
    sea->AddComponent<WaterSurface>();
}

GameObject* FollowCamera(const std::string& name, float distance, float height) {
    GameObject* g = Make(name);
    g->AddComponent<Camera>();
    g->AddComponent<AudioListener>();
    auto* follow = g->AddComponent<platform::ChaseCamera>();
    follow->distance = distance;
    follow->height = height;
    AddSpeedView(*g);
    return g;
}

// The intro flight: over the course, along it, then down behind the grid.
GameObject* IntroCamera(const Course& c, const Layout& layout, GameObject* grid) {
    GameObject* rig = Make("StartCamera");
    auto* cam = rig->AddComponent<Camera>();
    cam->depth = 5.f;
    rig->AddComponent<AudioListener>();
    auto* flight = rig->AddComponent<game::StartCamAnimationz>();
    const Vector3 gridAt = grid->transform().position();
    const PathPoint& mid = layout.route[layout.route.size() / 3];
    const Vector3 toGrid = glm::normalize(gridAt - c.path[0] + Vector3(0.f, 0.f, 1e-3f));
    const Vector3 poses[3][2] = {
        {gridAt + Vector3(0.f, 90.f, 0.f) - toGrid * 60.f, c.path[c.path.size() / 2]},
        {mid.position + Vector3(30.f, 25.f, 0.f),
         mid.position + Quat::Euler(0.f, mid.yaw, 0.f) * Vector3(0.f, 0.f, 60.f)},
        {gridAt + toGrid * 28.f + Vector3(0.f, 8.f, 0.f), gridAt - toGrid * 10.f},
    };
    GameObject* out[3];
    for (int k = 0; k < 3; ++k) {
        out[k] = Make("POS" + std::to_string(k + 1));
        out[k]->transform().SetPositionAndRotation(poses[k][0], Quat::LookRotation(poses[k][1] - poses[k][0]));
    }
    flight->POS1 = out[0];
    flight->POS2 = out[1];
    flight->POS3 = out[2];
    rig->transform().SetPositionAndRotation(out[0]->transform().position(), out[0]->transform().rotation());
    rig->SetActive(false);
    return rig;
}

// The rings of the player's chain (visible, one at a time) and the AI ships'
// chain (gates across the lane, not drawn) at every other node.
void LayRings(const Layout& layout, float laneWidth, game::GameManager& gm) {
    GameObject* player = Make("Rings");
    GameObject* ai = Make("AIRings");
    int k = 0;
    for (size_t i = 2; i + 1 < layout.route.size() && k < kMaxRings; i += 2, ++k) {
        const PathPoint& p = layout.route[i];
        GameObject* ring = Pose("Ring" + std::to_string(k), player, p.position, p.yaw);
        Gate(ring, {11.f, 11.f, 3.f});
        ring->AddComponent<game::RingsGenerator>();
        GameObject* model = Make("Model", ring);
        model->transform().SetLocalPosition({0.f, 5.f, 0.f});
        model->transform().SetLocalScale(Vector3(2.f));
        Content::AddModel(model, "Ring");
        ring->SetActive(k == 0);
        gm.arrayRings.emplace_back(ring);
        GameObject* gate = Pose("AIRing" + std::to_string(k), ai, p.position, p.yaw);
        Gate(gate, {laneWidth * 1.5f, 8.f, 3.f});
        gate->AddComponent<game::AiRingsGenerator>()->gameManager = &gm;
        gate->SetActive(k == 0);
        gm.AIarrayRings.emplace_back(gate);
    }
}

}  // namespace

const std::vector<LegacyLevel>& LegacyLevels() {
    static const std::vector<LegacyLevel> levels{{"LegacyA1", 'A', 1, 1, false}, {"LegacyA2", 'A', 2, 2, true},
                                                 {"LegacyA3", 'A', 3, 3, false}, {"LegacyB1", 'B', 1, 4, true},
                                                 {"LegacyB2", 'B', 2, 5, false}, {"LegacyB3", 'B', 3, 6, true}};
    return levels;
}

int LegacyLevelBuildIndex(const LegacyLevel& level) {
    const auto& all = LegacyLevels();
    for (size_t k = 0; k < all.size(); ++k)
        if (all[k].scene == level.scene) return kLegacyMenuScene + 1 + static_cast<int>(k);
    return -1;
}

void BuildLegacyRaceScene(Scene&, const LegacyLevel& level) {
    RegisterLegacyTemplates();
    platform::VehicleSettings::Instance().controllerType = PrefStore::GetString("Controls") == "Keyboard"
                                                               ? platform::ControllerType::Keyboard
                                                               : platform::ControllerType::Mobile;
    GameObject* sun = Make("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});

    std::optional<Course> course = CourseFile::LoadLevel(level.course);
    if (!course) return;  // the course file's own message names the problem
    PlaceCourse(*course);
    // The classic race runs on the course lifted clear of height 0, so that a
    // boat below height 0 has left the water (sunk or fallen off the world).
    course->waterLevel += kLift;
    for (Vector3& node : course->path) node.y += kLift;
    for (CoursePose& slot : course->spawnPoints) slot.position.y += kLift;
    course->finishLine.position.y += kLift;
    const Layout layout = PlanLayout(*course, 1 + kLegacyAiShips);

    GameObject* managerObject = Make("GameManager");
    auto* gm = managerObject->AddComponent<game::GameManager>();
    auto* data = Make("LevelData")->AddComponent<game::LevelData>();
    gm->levelDataScript = data;
    gm->PlayerCars = LegacyRaceShipPaths();
    gm->currentLevel = level.level;
    gm->timer = kRaceSeconds;
    gm->boolrings = level.rings;
    auto* chime = managerObject->AddComponent<AudioSource>();
    chime->clip = AudioLibrary::Clip("CheckpointChime");
    gm->checkPointSound = chime;
    Make("RaceRank")->AddComponent<game::RaceRankShow>();

    // The checkpoint path, the grid and the finish.
    GameObject* checks = Make("CheckWaypoints");
    for (size_t k = 0; k < layout.route.size(); ++k)
        Pose("Point" + std::to_string(k), checks, layout.route[k].position, layout.route[k].yaw);
    data->checkWaypoint = checks;
    GameObject* grid = Make("Grid");
    for (int s : layout.gridSlots) {
        const CoursePose& slot = course->spawnPoints[static_cast<size_t>(s)];
        GameObject* g = Pose("Slot" + std::to_string(s), grid, slot.position, slot.yaw);
        data->SpawnPoint.emplace_back(g);
    }
    data->SpawnPoint.front()->tag = "SpawnPoint";
    if (GameObject* line = GameObject::Find("Course/FinishLine")) {
        line->transform().SetPositionAndRotation(layout.finish.position, Quat::Euler(0.f, layout.finish.yaw, 0.f));
        auto* finish = line->AddComponent<game::gamefinishscript>();
        finish->gamemanagerscript = gm;
        finish->levelDataScript = data;
    }
    GameObject* posChecks = Make("PositionChecks");
    for (size_t k = 0; k + 1 < layout.route.size(); k += 2) {
        GameObject* g = Pose("PosCheck" + std::to_string(k), posChecks, layout.route[k].position, layout.route[k].yaw);
        g->tag = "poscheck";
        Gate(g, {course->laneWidth * 1.6f, 8.f, 4.f});
    }

    // Borders well outside the buoys along the path: a boat that strays onto
    // one is put back at its last checkpoint. A piece that would come near
    // another stretch of the course (an inner bend, a close pass) is left out.
    GameObject* borders = Make("Borders");
    const float keepOff = 0.5f * course->laneWidth + kBorderBeyondLane;
    auto clearOfCourse = [&](const Vector3& p) {
        for (size_t j = 0; j + 1 < layout.route.size(); ++j)
            if (DistanceToSegment(p, layout.route[j].position, layout.route[j + 1].position) < keepOff - 5.f)
                return false;
        return true;
    };
    for (size_t k = 0; k + 1 < layout.route.size(); ++k) {
        const Vector3 a = layout.route[k].position, b = layout.route[k + 1].position;
        const float length = glm::length(b - a);
        const float yaw = YawOf(b - a);
        const Vector3 side = Quat::Euler(0.f, yaw, 0.f) * Vector3(1.f, 0.f, 0.f);
        for (float s : {-1.f, 1.f}) {
            const Vector3 from = a + side * (s * keepOff), to = b + side * (s * keepOff);
            if (!clearOfCourse(from) || !clearOfCourse(to) || !clearOfCourse(0.5f * (from + to))) continue;
            GameObject* g =
                Pose("Border" + std::to_string(k) + (s < 0.f ? "L" : "R"), borders, 0.5f * (from + to), yaw);
            g->tag = "Border";
            Gate(g, {4.f, 10.f, length});
        }
    }

    // The AI ships, one lane each, along the path and on round the course.
    data->TotalAiShips = kLegacyAiShips;
    for (int k = 0; k < kLegacyAiShips; ++k) {
        GameObject* route = Make("Route" + std::to_string(k));
        for (size_t i = 0; i < layout.route.size(); ++i) {
            const PathPoint& p = layout.route[i];
            const Vector3 side = Quat::Euler(0.f, p.yaw, 0.f) * Vector3(1.f, 0.f, 0.f);
            Pose("Point" + std::to_string(i), route, p.position + side * kAiLanes[k], p.yaw);
        }
        data->waypoints.emplace_back(route);
        const Transform& slot = data->SpawnPoint[static_cast<size_t>(k + 1)]->transform();
        GameObject* ship = Templates::Instantiate(LegacyAiShipPath(k), slot.position(), slot.rotation());
        ship->name = "AiShip" + std::to_string(k);
        auto* driver = ship->GetComponent<platform::WaypointDriver>();
        driver->route = route;
        driver->throttle = kAiThrottle;
        data->Shipscontrol.emplace_back(ship->GetComponent<platform::VehicleController>());
    }

    if (level.rings) LayRings(layout, course->laneWidth, *gm);

    // Cameras: the far camera first, the player camera, the intro rig.
    GameObject* far = FollowCamera("FarCamera", 15.f, 6.f);
    GameObject* near = FollowCamera("PlayerCamera", 7.f, 2.5f);
    gm->followCameras = {far->GetComponent<platform::ChaseCamera>(), near->GetComponent<platform::ChaseCamera>()};
    auto* cams = Make("CameraController")->AddComponent<game::CameraController>();
    cams->FarCam = far;
    cams->PlayerCam = near;
    gm->startCamera = IntroCamera(*course, layout, data->SpawnPoint.front().get());

    GameObject* music = Make("Music");
    auto* player = music->AddComponent<AudioSource>();
    player->clip = AudioLibrary::Clip("Music1");
    player->loop = true;
    player->playOnAwake = true;
    player->volume = 0.5f;

    const LegacyHud hud = BuildLegacyRaceHud(*gm, *cams, course->name, gm->totalhits);
    std::vector<Ref<GameObject>> shownAtGo = hud.raceInfo;
    shownAtGo.insert(shownAtGo.end(), hud.driveControls.begin(), hud.driveControls.end());
    for (const Ref<GameObject>& g : shownAtGo) {
        g->SetActive(false);
        gm->disableitem.push_back(g);
    }
}

}  // namespace scenes
