#include "scenes/LevelSceneBuilder.h"

#include <algorithm>
#include <functional>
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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boat/AccelerateControl.h"
#include "game/boat/BikeController.h"
#include "game/boat/SteeringWheel2.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointContainer.h"
#include "game/race/DataLoader.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceUI.h"
#include "game/race/RankManager.h"
#include "game/race/SoundManager.h"
#include "game/race/Statistics.h"
#include "game/race/WaypointCircuit.h"
#include "platform/presentation/RaceCameraManager.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/TouchButton.h"
#include "scenes/CourseLifeBuilder.h"
#include "scenes/RaceTemplates.h"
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

// --- HUD helpers.
GameObject* Ui(const std::string& name, GameObject* parent) {
    GameObject* g = Make(name, parent);
    RectTransform::Of(g);
    return g;
}
Text* Label(const std::string& name, GameObject* parent, const std::string& text = "") {
    GameObject* g = Ui(name, parent);
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    return t;
}
GameObject* Panel(const std::string& name, GameObject* parent, bool active) {
    GameObject* g = Ui(name, parent);
    g->AddComponent<Image>();
    g->SetActive(active);
    return g;
}
template <class F>
GameObject* ButtonObject(const std::string& name, GameObject* parent, F&& onClick) {
    GameObject* g = Ui(name, parent);
    g->AddComponent<Image>();
    g->AddComponent<Button>()->AddListener(std::forward<F>(onClick));
    return g;
}
RaceUI::RacerInfoUI Row(const std::string& name, GameObject* parent, bool withDetails) {
    GameObject* row = Ui(name, parent);
    RaceUI::RacerInfoUI r;
    r.position = Label("Position", row);
    r.name = Label("Name", row);
    if (withDetails) {
        r.vehicleName = Label("VehicleName", row);
        r.bestLapTime = Label("BestLapTime", row);
        r.totalTime = Label("TotalTime", row);
    }
    return r;
}

// The look (and, for solid things, the shape) of a placed course object:
// the content library's model of its kind, stretched to the object's size.
enum class Solid {
    None,       // boats pass through (gates and pads)
    Triangles,  // boats collide with the model's triangles
    Post,       // an upright capsule round the model: what a boat, a probe or a sensor meets
};
struct KindModel {
    const char* kind;
    const char* mesh;
    bool round;  // an upright cylinder: size.x is its diameter
    Solid solid;
};
const KindModel kModels[] = {
    {"ramp", "Ramp", false, Solid::Triangles},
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
        } else if (k.solid == Solid::Triangles) {
            std::vector<Vector3> points;
            points.reserve(mesh->vertices.size());
            for (const Vertex& vert : mesh->vertices) points.push_back(vert.position);
            std::vector<uint32_t> indices(mesh->indices.begin(), mesh->indices.end());
            model->AddComponent<MeshCollider>()->SetMesh(std::move(points), std::move(indices));
        }
        return;
    }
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

// --- The HUD's look: where each object sits and how it is drawn.
void Place(GameObject* g, Vector2 anchor, Vector2 position, Vector2 size) {
    if (g) RectTransform::Of(g)->Place(anchor, position, size);
}
Text* Style(Text* t, float fontSize, TextAnchor align, Color c = Color::White()) {
    if (!t) return t;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = c;
    t->raycastTarget = false;
    return t;
}
void Backdrop(GameObject* g, Color c) {
    if (!g) return;
    RectTransform::Of(g)->Stretch();
    if (auto* img = g->GetComponent<Image>()) {
        img->color = c;
        img->raycastTarget = true;  // a modal panel takes the clicks
    }
}
void Icon(GameObject* g, const char* sprite, Vector2 anchor, Vector2 position, Vector2 size) {
    if (!g) return;
    Place(g, anchor, position, size);
    if (auto* img = g->GetComponent<Image>()) {
        img->sprite = sprite;
        img->preserveAspect = true;
    }
}

void StyleHud(GameObject* canvas, GameObject* wavo, game::RaceManager& rm, RaceUI& ui) {
    // Every plain image starts invisible and lets clicks through; buttons and
    // touch controls get their sprites below.
    for (GameObject* root : {canvas, wavo})
        root->Visit(true, [](GameObject& g) {
            auto* img = g.GetComponent<Image>();
            if (img && !g.GetComponent<Button>() && !g.GetComponent<platform::TouchButton>() &&
                !g.GetComponent<platform::SteeringWheelControl>()) {
                img->color = Color(0.f, 0.f, 0.f, 0.f);
                img->raycastTarget = false;
            }
            if (auto* t = g.GetComponent<Text>()) Style(t, 26.f, TextAnchor::MiddleLeft);
            return true;
        });
    for (const Ref<GameObject>* g : {&ui.racePanel, &ui.Speedometer, &ui.raceResultsPanel})
        if (*g) RectTransform::Of(g->get())->Stretch();
    if (GameObject* standings = ui.racePanel ? ui.racePanel->transform().Find("Standings")->gameObject() : nullptr)
        RectTransform::Of(standings)->Stretch();
    auto& r = ui.racingUI;
    const Vector2 tl{0.f, 1.f}, tr{1.f, 1.f}, mid{0.5f, 0.5f}, top{0.5f, 1.f};
    auto at = [](const Ref<Text>& t, Vector2 anchor, Vector2 pos, Vector2 size, float font, TextAnchor align,
                 Color c = Color::White()) {
        if (!t) return;
        Place(t->gameObject(), anchor, pos, size);
        Style(t.get(), font, align, c);
    };
    at(r.rank, tl, {170.f, -40.f}, {300.f, 44.f}, 34.f, TextAnchor::MiddleLeft);
    at(r.lap, tl, {170.f, -84.f}, {300.f, 40.f}, 28.f, TextAnchor::MiddleLeft);
    at(r.currentLapTime, tr, {-190.f, -40.f}, {340.f, 34.f}, 24.f, TextAnchor::MiddleRight);
    at(r.previousLapTime, tr, {-190.f, -74.f}, {340.f, 34.f}, 24.f, TextAnchor::MiddleRight);
    at(r.bestLapTime, tr, {-190.f, -108.f}, {340.f, 34.f}, 24.f, TextAnchor::MiddleRight);
    at(r.totalTime, tr, {-190.f, -142.f}, {340.f, 34.f}, 24.f, TextAnchor::MiddleRight);
    at(r.countdown, mid, {0.f, 80.f}, {600.f, 140.f}, 110.f, TextAnchor::MiddleCenter, Color(1.f, 0.85f, 0.2f));
    at(r.raceInfo, top, {0.f, -200.f}, {900.f, 50.f}, 34.f, TextAnchor::MiddleCenter);
    at(r.finishedText, mid, {0.f, 60.f}, {900.f, 100.f}, 72.f, TextAnchor::MiddleCenter, Color(1.f, 0.85f, 0.2f));
    at(r.wrongwayText, top, {0.f, -260.f}, {700.f, 60.f}, 48.f, TextAnchor::MiddleCenter, Color(1.f, 0.2f, 0.2f));
    at(ui.vehicleUI.currentSpeed, {1.f, 0.f}, {-190.f, 250.f}, {300.f, 50.f}, 40.f, TextAnchor::MiddleCenter);
    at(ui.vehicleUI.currentGear, {1.f, 0.f}, {-190.f, 290.f}, {300.f, 30.f}, 22.f, TextAnchor::MiddleCenter);
    for (size_t k = 0; k < r.inRaceStandings.size(); ++k) {
        const RaceUI::RacerInfoUI& row = r.inRaceStandings[k];
        if (!row.position) continue;
        GameObject* rowObject = row.position->transform()->parent()->gameObject();
        Place(rowObject, tl, {170.f, -140.f - 30.f * static_cast<float>(k)}, {300.f, 28.f});
        at(row.position, {0.f, 0.5f}, {20.f, 0.f}, {40.f, 28.f}, 22.f, TextAnchor::MiddleLeft);
        at(row.name, {0.f, 0.5f}, {170.f, 0.f}, {240.f, 28.f}, 22.f, TextAnchor::MiddleLeft);
    }
    Icon(ui.PauseBtn.get(), "pause", tr, {-50.f, -200.f}, {70.f, 70.f});
    Icon(ui.CameraBtn.get(), "settings", tr, {-130.f, -200.f}, {70.f, 70.f});
    Icon(ui.RespawnBtn.get(), "restart", {0.f, 0.5f}, {60.f, 0.f}, {70.f, 70.f});

    const Color shade(0.f, 0.f, 0.f, 0.65f);
    for (const Ref<GameObject>* p : {&ui.pausePanel, &ui.failRacePanel, &ui.raceCompletePanel, &ui.LoadingPanel})
        Backdrop(p->get(), shade);
    if (GameObject* pause = ui.pausePanel.get()) {
        const Vector2 c{0.5f, 0.5f};
        Icon(pause->transform().Find("ResumeBtn")->gameObject(), "play", c, {-120.f, 150.f}, {100.f, 100.f});
        Icon(pause->transform().Find("RestartBtn")->gameObject(), "restart", c, {0.f, 150.f}, {100.f, 100.f});
        Icon(pause->transform().Find("ExitBtn")->gameObject(), "home", c, {120.f, 150.f}, {100.f, 100.f});
        Icon(pause->transform().Find("SoundBtn")->gameObject(), "sound", c, {-60.f, 20.f}, {90.f, 90.f});
        Icon(pause->transform().Find("VibrationBtn")->gameObject(), "vibration", c, {60.f, 20.f}, {90.f, 90.f});
        const char* modes[] = {"steering_btn", "Buttons_Btn", "Tilt_btn", "Keyboard_btn"};
        const char* sprites[] = {"steeringWheel", "left", "star", "button"};
        for (int k = 0; k < 4; ++k) {
            GameObject* b = pause->transform().Find(modes[k])->gameObject();
            Icon(b, sprites[k], c, {-180.f + 120.f * static_cast<float>(k), -120.f}, {100.f, 100.f});
            if (Transform* mark = b->transform().Find(rm.controlSelectorSprite)) {
                RectTransform::Of(mark->gameObject())->Place({0.5f, 0.f}, {0.f, -8.f}, {80.f, 8.f});
                if (auto* img = mark->gameObject()->GetComponent<Image>()) img->color = Color(1.f, 0.85f, 0.2f);
            }
        }
    }
    if (ui.failTitle)
        at(ui.failTitle, mid, {0.f, 120.f}, {900.f, 80.f}, 60.f, TextAnchor::MiddleCenter, Color(1.f, 0.3f, 0.3f));
    if (ui.failReason) at(ui.failReason, mid, {0.f, 40.f}, {900.f, 50.f}, 30.f, TextAnchor::MiddleCenter);
    for (GameObject* p : {ui.failRacePanel.get(), ui.raceCompletePanel.get()}) {
        if (!p) continue;
        Icon(p->transform().Find("RestartBtn")->gameObject(), "restart", {0.5f, 0.f}, {-70.f, 90.f}, {100.f, 100.f});
        Icon(p->transform().Find("ExitBtn")->gameObject(), "home", {0.5f, 0.f}, {70.f, 90.f}, {100.f, 100.f});
    }
    for (size_t k = 0; k < ui.raceResults.size(); ++k) {
        const RaceUI::RacerInfoUI& row = ui.raceResults[k];
        GameObject* rowObject = row.position->transform()->parent()->gameObject();
        Place(rowObject, top, {0.f, -120.f - 44.f * static_cast<float>(k)}, {1000.f, 40.f});
        const Vector2 left{0.f, 0.5f};
        at(row.position, left, {40.f, 0.f}, {60.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
        at(row.name, left, {230.f, 0.f}, {260.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
        at(row.vehicleName, left, {480.f, 0.f}, {220.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
        at(row.bestLapTime, left, {700.f, 0.f}, {200.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
        at(row.totalTime, left, {890.f, 0.f}, {200.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
    }
    at(ui.rewardTexts.rewardCurrency, {0.5f, 0.f}, {0.f, 260.f}, {800.f, 36.f}, 26.f, TextAnchor::MiddleCenter);
    at(ui.rewardTexts.rewardVehicle, {0.5f, 0.f}, {0.f, 225.f}, {800.f, 36.f}, 26.f, TextAnchor::MiddleCenter);
    at(ui.rewardTexts.rewardTrack, {0.5f, 0.f}, {0.f, 190.f}, {800.f, 36.f}, 26.f, TextAnchor::MiddleCenter);
    Place(rm.CashUIPanel.get(), {0.5f, 0.f}, {0.f, 170.f}, {500.f, 80.f});
    if (rm.CashText)
        at(rm.CashText, {0.5f, 0.5f}, {-60.f, 0.f}, {260.f, 60.f}, 44.f, TextAnchor::MiddleCenter,
           Color(1.f, 0.85f, 0.2f));
    Icon(rm.nextButton.get(), "next", {0.5f, 0.5f}, {170.f, 0.f}, {90.f, 90.f});
    Place(rm.FailedPanel.get(), {0.5f, 0.f}, {0.f, 170.f}, {500.f, 80.f});
    for (GameObject* p : {rm.CashUIPanel.get(), rm.FailedPanel.get()})
        if (Image* img = p ? p->GetComponent<Image>() : nullptr) img->color = Color(0.f, 0.f, 0.f, 0.5f);
    if (rm.FailedPanel) Icon(rm.FailedPanel.get(), "close", {0.5f, 0.f}, {0.f, 170.f}, {500.f, 80.f});

    // The boat's touch controls.
    Icon(rm.Gas.get(), "pedalGas", {1.f, 0.f}, {-110.f, 110.f}, {140.f, 160.f});
    Icon(rm.Brake.get(), "pedalBrake", {1.f, 0.f}, {-270.f, 100.f}, {130.f, 140.f});
    Icon(rm.Left.get(), "left", {0.f, 0.f}, {110.f, 110.f}, {130.f, 130.f});
    Icon(rm.Right.get(), "right", {0.f, 0.f}, {270.f, 110.f}, {130.f, 130.f});
    Icon(rm.steering.get(), "steeringWheel", {0.f, 0.f}, {180.f, 180.f}, {260.f, 260.f});
}

// The jet ski's HUD under "JetskiCanvas": its controller, the dashboard in
// the middle of the bottom edge, steering on the left (the two buttons or the
// wheel, by control mode), throttle, reverse, brake and shift on the right,
// and the upright reset on the left edge.
void BuildJetskiHud(GameObject* jetski, game::RaceManager& rm) {
    auto* bike = jetski->AddComponent<game::BikeController>();
    rm.BikeControllerScript = bike;
    game::BikeController* b = bike;

    // Dashboard.
    GameObject* speedo = Ui("SpeedoMeter", jetski);
    Place(speedo, {0.5f, 0.f}, {0.f, 100.f}, {300.f, 170.f});
    bike->SpeedoMeterObjj = speedo;
    GameObject* dial = Panel("Dial", speedo, true);
    Icon(dial, "buttonRound", {0.5f, 0.5f}, {0.f, 10.f}, {150.f, 150.f});
    Image* dialImage = dial->GetComponent<Image>();
    dialImage->color = Color(0.f, 0.f, 0.f, 0.55f);
    dialImage->raycastTarget = false;
    GameObject* needle = Panel("TachometerNeedle", speedo, true);
    RectTransform::Of(needle)->Place({0.5f, 0.5f}, {0.f, 10.f}, {6.f, 66.f}, {0.5f, 0.f});
    Image* needleImage = needle->GetComponent<Image>();
    needleImage->sprite = "white";
    needleImage->color = Color(1.f, 0.25f, 0.15f);
    needleImage->raycastTarget = false;
    bike->BikeUI.tachometerNeedle = needleImage;
    GameObject* bar = Panel("BarShift", speedo, true);
    Place(bar, {0.5f, 0.f}, {0.f, 8.f}, {220.f, 14.f});
    Image* barImage = bar->GetComponent<Image>();
    barImage->sprite = "nitroFill";
    barImage->fillMethod = FillMethod::Horizontal;
    barImage->raycastTarget = false;
    bike->BikeUI.barShiftGUI = barImage;
    Text* speed = Style(Label("SpeedText", speedo, "0"), 34.f, TextAnchor::MiddleCenter);
    Place(speed->gameObject(), {0.5f, 0.5f}, {0.f, -20.f}, {140.f, 40.f});
    bike->BikeUI.speedText = speed;
    Text* gear = Style(Label("GearText", speedo, "N"), 34.f, TextAnchor::MiddleCenter);
    Place(gear->gameObject(), {0.5f, 0.5f}, {112.f, 10.f}, {60.f, 44.f});
    bike->BikeUI.GearText = gear;

    // Touch controls. A held button calls `down` on pointer down and `up` on
    // pointer up.
    GameObject* all = Ui("AllTouchControls", jetski);
    RectTransform::Of(all)->Stretch();
    bike->AllTouchControls = all;
    auto held = [](const std::string& name, GameObject* parent, const char* sprite, Vector2 anchor, Vector2 position,
                   Vector2 size, std::function<void()> down, std::function<void()> up) {
        GameObject* g = Panel(name, parent, true);
        Icon(g, sprite, anchor, position, size);
        auto* trigger = g->AddComponent<EventTrigger>();
        trigger->AddListener(PointerEventType::PointerDown, [down](const PointerEventData&) { down(); });
        trigger->AddListener(PointerEventType::PointerUp, [up](const PointerEventData&) { up(); });
        return g;
    };
    auto caption = [](GameObject* g, const char* text) {
        Text* t = Style(Label("Label", g, text), 22.f, TextAnchor::MiddleCenter, Color(0.1f, 0.1f, 0.1f));
        RectTransform::Of(t->gameObject())->Stretch();
    };

    GameObject* buttons = Ui("ButtonsBTns", all);
    RectTransform::Of(buttons)->Stretch();
    bike->ButtonsBTns = buttons;
    held(
        "Left", buttons, "left", {0.f, 0.f}, {110.f, 110.f}, {130.f, 130.f}, [b] { b->BikeSteer(-1.f); },
        [b] { b->BikeSteer(0.f); });
    held(
        "Right", buttons, "right", {0.f, 0.f}, {270.f, 110.f}, {130.f, 130.f}, [b] { b->BikeSteer(1.f); },
        [b] { b->BikeSteer(0.f); });

    // The wheel registers its own press, drag and release handlers.
    GameObject* steeringGroup = Ui("SteeringBTns", all);
    RectTransform::Of(steeringGroup)->Stretch();
    bike->SteeringBTns = steeringGroup;
    GameObject* wheelObject = Panel("SteeringWheel", steeringGroup, true);
    Icon(wheelObject, "steeringWheel", {0.f, 0.f}, {180.f, 180.f}, {260.f, 260.f});
    wheelObject->AddComponent<EventTrigger>();
    auto* wheel = wheelObject->AddComponent<game::SteeringWheel2>();
    wheel->UI_Element = wheelObject->GetComponent<Image>();
    bike->SteeringWheel2Script = wheel;

    held(
        "Gas", all, "pedalGas", {1.f, 0.f}, {-110.f, 110.f}, {140.f, 160.f}, [b] { b->BikeAccelForward(1.f); },
        [b] { b->BikeAccelForward(0.f); });
    held(
        "Reverse", all, "pedalBrake", {1.f, 0.f}, {-270.f, 100.f}, {130.f, 140.f}, [b] { b->BikeAccelBack(1.f); },
        [b] { b->BikeAccelBack(0.f); });
    GameObject* brake = held(
        "Brake", all, "buttonRound", {1.f, 0.f}, {-270.f, 250.f}, {110.f, 110.f}, [b] { b->BikeHandBrake(1); },
        [b] { b->BikeHandBrake(0); });
    caption(brake, "BRAKE");
    GameObject* shift = held(
        "Shift", all, "buttonRound", {1.f, 0.f}, {-110.f, 270.f}, {110.f, 110.f}, [b] { b->BikeShift(1); },
        [b] { b->BikeShift(0); });
    caption(shift, "SHIFT");
    GameObject* reset = ButtonObject("Reset", all, [b] { b->RestBike(); });
    Icon(reset, "restart", {0.f, 0.5f}, {60.f, 0.f}, {70.f, 70.f});
}

// The speed gauge's dial and needle above the speed readout: the needle
// turns from 120 degrees left of up at rest to 120 degrees right at 300 km/h.
void BuildSpeedDial(RaceUI& ui) {
    GameObject* gauge = ui.Speedometer.get();
    if (!gauge) return;
    GameObject* dial = Ui("Dial", gauge);
    RectTransform::Of(dial)->Place({1.f, 0.f}, {-190.f, 375.f}, {100.f, 100.f});
    auto* face = dial->AddComponent<Image>();
    face->sprite = "buttonRound";
    face->color = Color(0.05f, 0.08f, 0.15f, 0.8f);
    face->raycastTarget = false;
    GameObject* needle = Ui("Needle", dial);
    RectTransform::Of(needle)->Place({0.5f, 0.5f}, {0.f, 0.f}, {5.f, 46.f}, {0.5f, 0.f});
    auto* line = needle->AddComponent<Image>();
    line->color = Color(1.f, 0.35f, 0.2f, 1.f);
    line->raycastTarget = false;
    RaceUI::VehicleUI& v = ui.vehicleUI;
    v.needle = RectTransform::Of(needle);
    v.minNeedleAngle = 120.f;
    v.maxNeedleAngle = -120.f;
    v.rotationMultiplier = -0.4f;  // (speed / -120) x -0.4 = speed / 300
}

// A touch control held from pointer down to pointer up.
platform::TouchButton* HoldButton(GameObject* g) {
    auto* b = g->AddComponent<platform::TouchButton>();
    auto* trigger = g->AddComponent<EventTrigger>();
    trigger->AddListener(PointerEventType::PointerDown, [b](const PointerEventData&) { b->Press(); });
    trigger->AddListener(PointerEventType::PointerUp, [b](const PointerEventData&) { b->Release(); });
    return b;
}

// The boat's handbrake pedal, the three-way drive selector that latches a
// pedal (forward: gas, neutral: handbrake, reverse: brake) with its three
// indicator lights, and the nitro button with its gauge. The nitro button
// stays hidden: boosting is not part of the boat's controls yet.
void BuildBoatExtras(GameObject* controls, platform::OnScreenControls* onScreen) {
    auto held = [&](const std::string& name, Vector2 position, Vector2 size, const char* sprite, Color tint) {
        GameObject* g = Ui(name, controls);
        RectTransform::Of(g)->Place({1.f, 0.f}, position, size);
        auto* img = g->AddComponent<Image>();
        img->sprite = sprite;
        img->preserveAspect = true;
        img->color = tint;
        return HoldButton(g);
    };
    onScreen->handbrake = held("Handbrake", {-420.f, 95.f}, {110.f, 120.f}, "pedalBrake", Color(1.f, 0.85f, 0.3f));

    auto* selector = controls->AddComponent<game::AccelerateControl>();
    const struct {
        const char* button;
        const char* light;
        const char* letter;
        float y;
        void (game::AccelerateControl::*choose)();
    } gears[] = {{"DriveForward", "ForwardImage", "F", 330.f, &game::AccelerateControl::Accelerator},
                 {"DriveNeutral", "NeutralImage", "N", 270.f, &game::AccelerateControl::Brake},
                 {"DriveReverse", "ReverseImage", "R", 210.f, &game::AccelerateControl::Reverse}};
    for (const auto& gear : gears) {
        game::AccelerateControl* sc = selector;
        auto choose = gear.choose;
        GameObject* b = ButtonObject(gear.button, controls, [sc, choose] { (sc->*choose)(); });
        RectTransform::Of(b)->Place({1.f, 0.f}, {-420.f, gear.y}, {54.f, 54.f});
        b->GetComponent<Image>()->sprite = "buttonRound";
        Text* t = Label("Letter", b, gear.letter);
        RectTransform::Of(t->gameObject())->Stretch();
        Style(t, 26.f, TextAnchor::MiddleCenter);
        GameObject* light = Ui(gear.light, controls);
        RectTransform::Of(light)->Place({1.f, 0.f}, {-380.f, gear.y + 18.f}, {18.f, 18.f});
        auto* img = light->AddComponent<Image>();
        img->sprite = "buttonRound";
        img->color = Color(0.3f, 1.f, 0.4f);
        img->raycastTarget = false;
        light->SetActive(false);
    }

    GameObject* nos = Ui("NOSBoat", controls);
    RectTransform::Of(nos)->Place({1.f, 0.f}, {-110.f, 290.f}, {110.f, 110.f});
    nos->AddComponent<Image>()->sprite = "nitroGauge";
    GameObject* nosImage = Ui("NOSimage", nos);
    RectTransform::Of(nosImage)->Stretch();
    auto* fill = nosImage->AddComponent<Image>();
    fill->sprite = "nitroFill";
    fill->fillMethod = FillMethod::Radial;
    fill->raycastTarget = false;
    nos->SetActive(false);
}

// The Restart and Exit buttons that the knock-out and result panels share.
void RestartAndExitButtons(GameObject* panel) {
    ButtonObject("RestartBtn", panel, [] {
        if (RaceUI::instance) RaceUI::instance->Restart();
    });
    ButtonObject("ExitBtn", panel, [] {
        if (RaceUI::instance) RaceUI::instance->Exit();
    });
}

void BuildHud(game::RaceManager& rm, RaceUI& ui) {
    const int kRows = 8;
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(canvas);

    // In-race HUD.
    GameObject* race = Panel("RacePanel", canvas, false);
    ui.racePanel = race;
    auto& r = ui.racingUI;
    r.rank = Label("Rank", race);
    r.lap = Label("Lap", race);
    r.currentLapTime = Label("CurrentLapTime", race);
    r.previousLapTime = Label("PreviousLapTime", race);
    r.bestLapTime = Label("BestLapTime", race);
    r.totalTime = Label("TotalTime", race);
    r.countdown = Label("Countdown", race);
    r.raceInfo = Label("RaceInfo", race);
    r.finishedText = Label("FinishedText", race);
    r.wrongwayText = Label("WrongWayText", race);
    r.wrongwayImage = Panel("WrongWayImage", race, false);
    GameObject* gauge = Ui("Speedometer", race);
    ui.Speedometer = gauge;
    ui.vehicleUI.currentSpeed = Label("CurrentSpeed", gauge);
    ui.vehicleUI.currentGear = Label("CurrentGear", gauge);
    GameObject* standings = Ui("Standings", race);
    for (int k = 0; k < kRows; ++k) {
        r.inRaceStandings.push_back(Row("Row" + std::to_string(k + 1), standings, false));
        r.inRaceStandings.back().position->SetText(std::to_string(k + 1));
        r.inRaceStandings.back().position->transform()->parent()->gameObject()->SetActive(false);
    }

    ui.PauseBtn = ButtonObject("Pause_UI", canvas, [] {
        if (RaceUI::instance) RaceUI::instance->PauseResume();
    });
    ui.CameraBtn = ButtonObject("Camera_UI", canvas, [] {});

    // Pause screen.
    game::RaceManager* m = &rm;
    GameObject* pause = Panel("PausePanel", canvas, false);
    ui.pausePanel = pause;
    ButtonObject("ResumeBtn", pause, [] {
        if (RaceUI::instance) RaceUI::instance->PauseResume();
    });
    ButtonObject("RestartBtn", pause, [] {
        if (RaceUI::instance) RaceUI::instance->Restart();
    });
    ButtonObject("ExitBtn", pause, [] {
        if (RaceUI::instance) RaceUI::instance->Exit();
    });
    GameObject* sound = ButtonObject("SoundBtn", pause, [m] { m->SoundBtn_Click(); });
    rm.SondOffBtn = Panel("SondOffBtn", sound, true);
    rm.SondONBtn = Panel("SondONBtn", sound, true);
    GameObject* vib = ButtonObject("VibrationBtn", pause, [m] { m->VibrationBtn_Click(); });
    rm.VibrationOffBtn = Panel("VibrationOffBtn", vib, true);
    rm.VibrationONBtn = Panel("VibrationONBtn", vib, false);
    auto control = [&](const std::string& name, void (game::RaceManager::*handler)()) {
        GameObject* b = ButtonObject(name, pause, [m, handler] { (m->*handler)(); });
        Panel(rm.controlSelectorSprite, b, false);
        return b;
    };
    rm.steering_btn = control("steering_btn", &game::RaceManager::steering_crtl_btn);
    rm.Buttons_Btn = control("Buttons_Btn", &game::RaceManager::Buttons_crtl_btn);
    rm.Tilt_btn = control("Tilt_btn", &game::RaceManager::Tilt_crtl_btn);
    rm.Keyboard_btn = control("Keyboard_btn", &game::RaceManager::Keyboard_crtl_btn);

    // Knock-out panel.
    GameObject* fail = Panel("FailRacePanel", canvas, false);
    ui.failRacePanel = fail;
    ui.failTitle = Label("FailTitle", fail);
    ui.failReason = Label("FailReason", fail);
    RestartAndExitButtons(fail);

    // Result screen: the table, then the win or the fail panel over it.
    GameObject* complete = Panel("RaceCompletePanel", canvas, false);
    ui.raceCompletePanel = complete;
    GameObject* results = Ui("RaceResultsPanel", complete);
    ui.raceResultsPanel = results;
    for (int k = 0; k < kRows; ++k) ui.raceResults.push_back(Row("Row" + std::to_string(k + 1), results, true));
    ui.rewardTexts.rewardCurrency = Label("RewardCurrency", complete);
    ui.rewardTexts.rewardVehicle = Label("RewardVehicle", complete);
    ui.rewardTexts.rewardTrack = Label("RewardTrack", complete);
    RestartAndExitButtons(complete);

    GameObject* cash = Panel("CashUIPanel", canvas, false);
    rm.CashUIPanel = cash;
    rm.CashText = Label("CashAddText", cash);
    rm.nextButton = ButtonObject("nextButton", cash, [] {
        if (RaceUI::instance) RaceUI::instance->Next();
    });
    rm.nextButton->SetActive(false);
    rm.FailedPanel = Panel("FailedPanel", canvas, false);
    ui.LoadingPanel = Panel("LoadingPanel", canvas, false);
    // The screen fade lies over every canvas and never catches the pointer.
    GameObject* fadeCanvas = Make("FadeCanvas");
    fadeCanvas->AddComponent<Canvas>()->sortOrder = 100;
    RectTransform::Of(fadeCanvas);
    GameObject* fade = Ui("ScreenFade", fadeCanvas);
    RectTransform::Of(fade)->Stretch();
    auto* fadeImage = fade->AddComponent<engine::Image>();
    fadeImage->color = Color(0.f, 0.f, 0.f, 0.f);
    fadeImage->raycastTarget = false;
    ui.screenFade = fadeImage;

    // The boat's on-screen controls and the jet ski's.
    GameObject* wavo = Make("WavoCanvas");
    wavo->AddComponent<Canvas>();
    RectTransform::Of(wavo);
    rm.BoatCanvas = wavo;
    // The player's way out of a stuck spot: back on the course at the last
    // node passed, passing through the other boats for a moment.
    ui.RespawnBtn = ButtonObject("Respawn_UI", wavo, [] {
        RaceUI* hud = RaceUI::instance.get();
        game::RaceManager* manager = game::RaceManager::instance.get();
        if (!hud || !manager || !hud->player) return;
        manager->RespawnRacer(hud->player->gameObject(), hud->player->lastPassedNode, 3.f);
    });
    GameObject* controls = Ui("Controller Buttons", wavo);
    RectTransform::Of(controls)->Stretch();
    ui.WavoPanel = controls;
    auto* onScreen = controls->AddComponent<platform::OnScreenControls>();
    rm.Wavo_MobileButtonsScript = onScreen;
    // A held button: pressed from pointer down to pointer up.
    auto touch = [&](const std::string& name, Vector2 anchor, Vector2 position) {
        GameObject* g = Panel(name, controls, true);
        RectTransform::Of(g)->Place(anchor, position, {140.f, 140.f});
        return HoldButton(g);
    };
    onScreen->gas = touch("Gas", {1.f, 0.f}, {-110.f, 110.f});
    onScreen->brake = touch("Brake", {1.f, 0.f}, {-270.f, 110.f});
    onScreen->left = touch("Left", {0.f, 0.f}, {110.f, 110.f});
    onScreen->right = touch("Right", {0.f, 0.f}, {270.f, 110.f});
    rm.Gas = onScreen->gas->gameObject();
    rm.Brake = onScreen->brake->gameObject();
    rm.Left = onScreen->left->gameObject();
    rm.Right = onScreen->right->gameObject();
    GameObject* wheelObject = Panel("Steering", controls, true);
    RectTransform::Of(wheelObject)->Place({0.f, 0.f}, {180.f, 180.f}, {260.f, 260.f});
    auto* wheel = wheelObject->AddComponent<platform::SteeringWheelControl>();
    auto* wheelTrigger = wheelObject->AddComponent<EventTrigger>();
    wheelTrigger->AddListener(PointerEventType::PointerDown, [wheel](const PointerEventData& e) {
        wheel->PressEvent(e.position, RectTransform::Of(wheel->gameObject())->screenPivot());
    });
    wheelTrigger->AddListener(PointerEventType::Drag,
                              [wheel](const PointerEventData& e) { wheel->DragEvent(e.position); });
    wheelTrigger->AddListener(PointerEventType::PointerUp,
                              [wheel](const PointerEventData& e) { wheel->ReleaseEvent(e.position); });
    onScreen->steeringWheel = wheel;
    rm.steering = wheelObject;
    GameObject* jetski = Make("JetskiCanvas");
    jetski->AddComponent<Canvas>();
    RectTransform::Of(jetski);
    rm.JetskiCanvas = jetski;
    BuildJetskiHud(jetski, rm);
    StyleHud(canvas, wavo, rm, ui);
    BuildBoatExtras(controls, onScreen);
    BuildSpeedDial(ui);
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
    BuildHud(*rm, *ui);
    BuildCourseLife(level);
}

}  // namespace scenes
