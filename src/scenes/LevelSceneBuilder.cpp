#include "scenes/LevelSceneBuilder.h"

#include <optional>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Water.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointContainer.h"
#include "game/race/DataLoader.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceUI.h"
#include "game/race/RankManager.h"
#include "game/race/SoundManager.h"
#include "game/race/WaypointCircuit.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/TouchButton.h"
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
    ButtonObject("RestartBtn", fail, [] {
        if (RaceUI::instance) RaceUI::instance->Restart();
    });
    ButtonObject("ExitBtn", fail, [] {
        if (RaceUI::instance) RaceUI::instance->Exit();
    });

    // Result screen: the table, then the win or the fail panel over it.
    GameObject* complete = Panel("RaceCompletePanel", canvas, false);
    ui.raceCompletePanel = complete;
    GameObject* results = Ui("RaceResultsPanel", complete);
    ui.raceResultsPanel = results;
    for (int k = 0; k < kRows; ++k) ui.raceResults.push_back(Row("Row" + std::to_string(k + 1), results, true));
    ui.rewardTexts.rewardCurrency = Label("RewardCurrency", complete);
    ui.rewardTexts.rewardVehicle = Label("RewardVehicle", complete);
    ui.rewardTexts.rewardTrack = Label("RewardTrack", complete);
    ButtonObject("RestartBtn", complete, [] {
        if (RaceUI::instance) RaceUI::instance->Restart();
    });
    ButtonObject("ExitBtn", complete, [] {
        if (RaceUI::instance) RaceUI::instance->Exit();
    });

    GameObject* cash = Panel("CashUIPanel", canvas, false);
    rm.CashUIPanel = cash;
    rm.CashText = Label("CashAddText", cash);
    rm.nextButton = ButtonObject("nextButton", cash, [] {
        if (RaceUI::instance) RaceUI::instance->Next();
    });
    rm.nextButton->SetActive(false);
    rm.FailedPanel = Panel("FailedPanel", canvas, false);
    ui.LoadingPanel = Panel("LoadingPanel", canvas, false);

    // The boat's on-screen controls and the jet ski's.
    GameObject* wavo = Make("WavoCanvas");
    wavo->AddComponent<Canvas>();
    RectTransform::Of(wavo);
    rm.BoatCanvas = wavo;
    ui.RespawnBtn = ButtonObject("Respawn_UI", wavo, [] {});
    GameObject* controls = Ui("Controller Buttons", wavo);
    RectTransform::Of(controls)->Stretch();
    ui.WavoPanel = controls;
    auto* onScreen = controls->AddComponent<platform::OnScreenControls>();
    rm.Wavo_MobileButtonsScript = onScreen;
    // A held button: pressed from pointer down to pointer up.
    auto touch = [&](const std::string& name, Vector2 anchor, Vector2 position) {
        GameObject* g = Panel(name, controls, true);
        RectTransform::Of(g)->Place(anchor, position, {140.f, 140.f});
        auto* b = g->AddComponent<platform::TouchButton>();
        auto* trigger = g->AddComponent<EventTrigger>();
        trigger->AddListener(PointerEventType::PointerDown, [b](const PointerEventData&) { b->Press(); });
        trigger->AddListener(PointerEventType::PointerUp, [b](const PointerEventData&) { b->Release(); });
        return b;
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
    wheelTrigger->AddListener(PointerEventType::Drag, [wheel](const PointerEventData& e) { wheel->DragEvent(e.position); });
    wheelTrigger->AddListener(PointerEventType::PointerUp,
                              [wheel](const PointerEventData& e) { wheel->ReleaseEvent(e.position); });
    onScreen->steeringWheel = wheel;
    rm.steering = wheelObject;
    GameObject* jetski = Make("JetskiCanvas");
    jetski->AddComponent<Canvas>();
    RectTransform::Of(jetski);
    rm.JetskiCanvas = jetski;
}

}  // namespace

void BuildLevelScene(Scene&, int level) {
    RegisterRaceTemplates();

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
}

}  // namespace scenes
