/*
 * Drives one classic race from loading to leaving. OnCreate resolves the HUD references, then
 * OnFirstActive resets the global state a previous scene may have left, spawns the vehicle and
 * queues the first delayed calls by name. Unskipped, loading_Disable runs at 3.5 s, camraavoking
 * at 11.5 s and numbering at 17.5 s, and only numbering starts the clock and releases the ships.
 * The panels freeze play through the global time scale and audio pause, so whatever opens one
 * relies on pauseback or the next scene's start to undo both. HUD references may be null and are
 * tested before use.
 */
#include "game/legacy/GameManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/legacy/CarPositioning.h"
#include "game/legacy/LevelData.h"
#include "game/race/RaceManager.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoredAmount.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/TouchButton.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

using namespace engine;

// Static, so it outlives the scene that set it. RaceStartNumber polls it each frame before
// advancing its pictures.
bool GameManager::RaceNumberStartBool = false;

namespace {
// For references to components such as buttons: it toggles the object that carries the component,
// and does nothing on null.
template <class T>
void ShowOf(const Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

GameManager::GameManager() {
    // Invoke and CancelInvoke refer to these methods by string, so a renamed one needs the same
    // text here and at each call.
    Bind("touchrings", &GameManager::touchrings);
    Bind("loading_Disable", &GameManager::loading_Disable);
    Bind("camraavoking", &GameManager::camraavoking);
    Bind("numbering", &GameManager::numbering);
}

void GameManager::OnCreate() {
    // A restarted race would otherwise inherit true from the previous one and let the countdown
    // run during the intro.
    RaceNumberStartBool = false;
    FindHud();
}

// A missing path is logged and gives null, so an incomplete HUD loses one element instead of
// stopping the race.
static GameObject* HudObject(GameObject* wavo, const char* path) {
    Transform* t = wavo->transform().Find(path);
    if (!t) Log::Warning("GameManager: no WavoCanvas/{}", path);
    return t ? t->gameObject() : nullptr;
}
template <class T>
static T* HudPart(GameObject* wavo, const char* path) {
    GameObject* g = HudObject(wavo, path);
    T* c = g ? g->GetComponent<T>() : nullptr;
    // Warns only if the object exists, since HudObject has already reported a missing one.
    if (g && !c) Log::Warning("GameManager: WavoCanvas/{} lacks its widget", path);
    return c;
}

void GameManager::FindHud() {
    GameObject* wavo = nullptr;
    // Searches only root objects; the first match wins, as the test on wavo ignores later ones.
    for (Scene* s : World::Get().loadedScenes())
        for (GameObject* r : s->roots())
            if (!wavo && r->name == "WavoCanvas") wavo = r;
    if (!wavo) {
        Log::Warning("GameManager: no WavoCanvas in the scene");
        return;
    }
    auto object = [wavo](const char* p) { return HudObject(wavo, p); };
    auto T = [wavo](const char* p) { return HudPart<Text>(wavo, p); };
    auto B = [wavo](const char* p) { return HudPart<Button>(wavo, p); };
    auto P = [wavo](const char* p) { return HudPart<platform::TouchButton>(wavo, p); };
    LoadingPanel = object("LoadingPanel");
    RaceNumber = object("StartNumber");
    FowradImageBtn = object("Controller Buttons/ForwardImage");
    ReverseImageBtn = object("Controller Buttons/ReverseImage");
    NeutralImageBtn = object("Controller Buttons/NeutralImage");
    SpeedometerUI = object("Dashboard");
    SteeringWheel = object("SteeringWheelPanel");
    CameraBtn = object("Controller Buttons/Change Camera Button");
    gobgasbtn = P("Controller Buttons/Gas");
    gobgReversebtn = P("Controller Buttons/Brake");
    gobHandBrake = P("Controller Buttons/Handbrake");
    countText = object("startingtext");
    SkipButton = B("skipbutton");
    TimeShow = T("TextTimer");
    PausePanel = object("PausePanel");
    GameObjLevelcomplete = object("LevelComplete");
    GameObjLevelFailed = object("LevelFailed");
    hitslider = HudPart<Slider>(wavo, "hits slider");
    textTouchringss = T("texttouchrings");
    ScoreText = T("points/Score");
    // Both names refer to the same label, as do the two total-score names on the next line.
    CurrenttScore = completCurrentScoreee = T("CURRENT SCORE");
    TotalScore = completTotalScore = T("TotalSCORE");
    pausebtn = B("PauseButton");
    LevelCompleteNextbtn = B("LevelComplete/NEXT");
    LevelCompleteRestartbtn = B("LevelComplete/RESTART");
    LevelCompleteHomebtn = B("LevelComplete/MENU");
    LevelFailedRestartbtn = B("LevelFailed/RESTART");
    LevelFailedHomebtn = B("LevelFailed/MENU");
    PausePanelResume = B("PausePanel/RESUME");
    pausePanelRestart = B("PausePanel/RESTART");
    PausePanelHome = B("PausePanel/MENU");
}

void GameManager::WireButtons() {
    // Takes the handler as a member pointer, so one lambda serves every button; null buttons are
    // skipped.
    auto wire = [this](const Ref<Button>& b, void (GameManager::*handler)()) {
        if (b) b->AddListener(this, [this, handler] { (this->*handler)(); });
    };
    wire(SkipButton, &GameManager::camraavoking);
    wire(pausebtn, &GameManager::pause);
    wire(LevelCompleteNextbtn, &GameManager::NextBtnClick);
    for (const Ref<Button>* b : {&LevelCompleteRestartbtn, &LevelFailedRestartbtn, &pausePanelRestart})
        wire(*b, &GameManager::RestartBtnClick);
    for (const Ref<Button>* b : {&LevelCompleteHomebtn, &LevelFailedHomebtn, &PausePanelHome})
        wire(*b, &GameManager::MenuBtnClick);
    wire(PausePanelResume, &GameManager::pauseback);
}

void GameManager::OnFirstActive() {
    Time::SetTimeScale(1.f);
    // Cleared at the start so that Menu sees 1 only if this race is left through NextBtnClick.
    PrefStore::SetInt(keys::Next, 0);
    WireButtons();
    ActivityIndicator::Stop();
    // The pause and end panels pause the sound, and leaving from them does not resume it.
    AudioListener::SetPause(false);

    intRingsCount = intAIRingsCount = 0;
    SetActive(RaceNumber, false);
    Invoke("touchrings", 5.f);

    // Must precede SpawnPlayer, which takes its pose from SpawnPoint.
    SpawnPoint = GameObject::FindWithTag("SpawnPoint");
    SpawnPlayer();

    for (const Ref<GameObject>* g : {&PausePanel, &GameObjLevelcomplete, &GameObjLevelFailed}) SetActive(*g, false);
    ShowDriveHud(false);
    if (hitslider) hitslider->SetValueWithoutNotify(static_cast<float>(totalhits));
    Invoke("loading_Disable", 3.5f);
}

void GameManager::SpawnPlayer() {
    // Besides having nothing to spawn, an empty list would give std::clamp an upper bound of -1,
    // below its lower bound, which is undefined.
    if (PlayerCars.empty()) {
        Log::Warning("GameManager: no player vehicles to spawn");
        return;
    }
    if (!SpawnPoint) {
        Log::Warning("GameManager: no object tagged SpawnPoint");
        return;
    }
    // A stored index outside the list (an older save, a hand edit) takes the
    // nearest vehicle instead of none.
    const int stored = PrefStore::GetInt(keys::selectcar);
    // With three vehicles, a stored 7 becomes 2 and a stored -1 becomes 0.
    const int index = std::clamp(stored, 0, static_cast<int>(PlayerCars.size()) - 1);
    const Transform& at = SpawnPoint->transform();
    GameObject* vehicle = Templates::Instantiate(PlayerCars[static_cast<size_t>(index)], at.position(), at.rotation());
    if (!vehicle) {
        Log::Warning("GameManager: no vehicle template {}", PlayerCars[static_cast<size_t>(index)]);
        return;
    }
    CurrentPlayerVehicle = vehicle;
    // The bonus is added to the spawned vehicle's own figures, so it raises them and does not
    // replace them.
    if (auto* vc = vehicle->GetComponent<platform::VehicleController>(); vc && increaseSpeed) {
        vc->engineTorque += totalIncreaseTorque;
        vc->maxSpeed += TotalIncreaseSpeed;
    }
    for (const Ref<platform::ChaseCamera>& cam : followCameras)
        if (cam) {
            // The target is assigned before Snap so that Snap already has the new vehicle to work
            // with.
            cam->target = vehicle;
            cam->Snap();
        }
}

void GameManager::ShowDriveHud(bool on) {
    // Turning the HUD on shows all three direction images together; the first Pedals call then
    // leaves just one.
    for (const Ref<GameObject>* g :
         {&CameraBtn, &FowradImageBtn, &ReverseImageBtn, &NeutralImageBtn, &SpeedometerUI, &SteeringWheel})
        SetActive(*g, on);
}

// --- Intro timing.

void GameManager::loading_Disable() {
    SetActive(startCamera, true);
    SetActive(LoadingPanel, false);
    Invoke("camraavoking", 8.f);
}

// Reached from the delayed call, the skip button or skipvideobtn, whichever comes first.
void GameManager::camraavoking() {
    // The intro ends once: a skip is final, so the calls still pending from
    // the intro timing would only bring the intro camera back.
    if (introOver_) return;
    introOver_ = true;
    // A skip within the first 3.5 s leaves loading_Disable pending; it would turn startCamera back
    // on and queue this method again.
    CancelInvoke("loading_Disable");
    CancelInvoke("camraavoking");
    // Needed for an early skip, which has just cancelled the call that normally hides this panel.
    SetActive(LoadingPanel, false);
    for (const Ref<GameObject>& g : disableitem) SetActive(g, true);
    SetActive(startCamera, false);
    ShowOf(SkipButton, false);
    ShowDriveHud(true);
    // Matches the picture countdown: three pictures of 2 s each take 6 s, so control is released
    // about when the go picture appears.
    Invoke("numbering", 6.f);
    RaceNumberStartBool = true;
    SetActive(RaceNumber, true);
}

void GameManager::numbering() {
    CountTime = true;
    // Ships without a VehicleController reference are passed over, and a race without level data
    // still releases the player.
    if (levelDataScript)
        for (const Ref<platform::VehicleController>& ship : levelDataScript->Shipscontrol)
            if (ship) ship->canControl = true;
    // The player's vehicle is released with the ships.
    if (auto* vc = CurrentPlayerVehicle ? CurrentPlayerVehicle->GetComponent<platform::VehicleController>() : nullptr) {
        vc->canControl = true;
        vc->raceStarted = true;
    }
}

// --- Clock.

std::string GameManager::FormatClock(float t) { return RaceManager::FormatTime(t > 0.f ? t : 0.f); }

void GameManager::OnFrame() {
    if (boolrings && textTouchringss) textTouchringss->SetText("DO NOT MISS THE RINGS");
    // A timer left at 0 means a race without a clock. A running one steps past 0 into negative
    // values, and the display is then held at zero.
    if (!CountTime || timer == 0.f) return;
    // Completion stops the countdown here, but the label is still refreshed.
    if (!boolLevelComplete) timer -= Time::deltaTime();
    const float shown = std::max(timer, 0.f);
    minutes = static_cast<int>(shown) / 60;
    seconds = static_cast<int>(std::fmod(shown, 60.f));
    // Hundredths of a second. For 75.5 s the three fields are 1, 15 and 50, since 7550 mod 100 is
    // 50.
    fraction = static_cast<int>(std::fmod(shown * 100.f, 100.f));
    if (TimeShow) TimeShow->SetText(FormatClock(timer));
}

// --- End of the race.

void GameManager::LevelComplete() {
    // Works as a latch: it is cleared below, so a repeated call cannot pay the score twice.
    if (!LevelClearBool) return;
    AudioListener::SetPause(true);
    CurrentScore += 100.f;
    // The cast drops any fraction. Three rings at 5 points plus the 100 for finishing pay in 115.
    const int total = StoredAmount::Add(keys::Score, static_cast<long long>(CurrentScore));
    if (completCurrentScoreee) completCurrentScoreee->SetText(fmt::format("{}", CurrentScore));
    if (completTotalScore) completTotalScore->SetText(std::to_string(total));
    SetActive(GameObjLevelcomplete, true);
    HidePlaceLabels();
    // Pausing behind the panel would let Resume restart the clock under it.
    ShowOf(pausebtn, false);
    Time::SetTimeScale(0.f);
    LevelClearBool = false;
    // A counter never written yet stands for level 1, the one always open.
    for (const char* key : {keys::levelslockAA, keys::levelslockBB}) {
        const int counter = std::max(PrefStore::GetInt(key), 1);
        // Only winning the highest open level moves a counter: at 3, winning level 3 stores 4,
        // while replaying level 2 changes nothing. Each counter is compared separately.
        if (counter == currentLevel) PrefStore::SetInt(key, currentLevel + 1);
    }
}

void GameManager::LevelFailed() {
    if (!LevelFailedBool) return;
    AudioListener::SetPause(true);
    SetActive(GameObjLevelFailed, true);
    // Nothing brings these labels back after an end panel, because only pauseback restores them.
    HidePlaceLabels();
    ShowOf(pausebtn, false);
    Time::SetTimeScale(0.f);
    LevelFailedBool = false;
}

// --- Rings and hits.

void GameManager::RingsGenerator() {
    // intRingsCount is the index of the ring being passed. From 0, ring 0 is hidden and pays 5
    // points, then ring 1 is shown with a sound; after the last ring nothing more appears.
    const size_t k = static_cast<size_t>(intRingsCount);
    if (k < arrayRings.size() && arrayRings[k]) {
        arrayRings[k]->SetActive(false);
        CurrentScore += 5.f;
        if (ScoreText) ScoreText->SetText(std::to_string(static_cast<int>(CurrentScore)));
    }
    // Advances even when the slot is empty or past the end, so a null entry does not stall the
    // sequence.
    ++intRingsCount;
    const size_t next = static_cast<size_t>(intRingsCount);
    if (next < arrayRings.size() && arrayRings[next]) {
        arrayRings[next]->SetActive(true);
        if (checkPointSound) checkPointSound->Play();
    }
}

void GameManager::AiRingsgenerator() {
    // Same walk as RingsGenerator with its own list and counter, but without score or sound.
    const size_t k = static_cast<size_t>(intAIRingsCount);
    if (k < AIarrayRings.size() && AIarrayRings[k]) AIarrayRings[k]->SetActive(false);
    ++intAIRingsCount;
    const size_t next = static_cast<size_t>(intAIRingsCount);
    if (next < AIarrayRings.size() && AIarrayRings[next]) AIarrayRings[next]->SetActive(true);
}

void GameManager::counthits() {
    // The test comes before the decrement: from the default 5, six hits bring the count to -1 and
    // the seventh calls LevelFailed.
    if (totalhits < 0) {
        LevelFailed();
        return;
    }
    --totalhits;
    if (hitslider) hitslider->SetValueWithoutNotify(static_cast<float>(totalhits));
}

// Queued for 5 s after the start; it takes the ring hint off the screen while OnFrame goes on
// setting its text.
void GameManager::touchrings() {
    if (boolrings && textTouchringss) textTouchringss->gameObject()->SetActive(false);
}

// --- Pause and leaving.

void GameManager::pause() {
    AudioListener::SetPause(true);
    SetActive(PausePanel, true);
    HidePlaceLabels();
    Time::SetTimeScale(0.f);
}

// Undoes each step of pause, including the labels that pause hid.
void GameManager::pauseback() {
    AudioListener::SetPause(false);
    Time::SetTimeScale(1.f);
    SetActive(PausePanel, false);
    RestorePlaceLabels();
}

void GameManager::HidePlaceLabels() {
    for (CarPositioning* c : FindObjectsOfType<CarPositioning>())
        if (c->PosCanvas && c->PosCanvas->activeSelf()) {
            c->PosCanvas->SetActive(false);
            hiddenLabels_.emplace_back(c->PosCanvas);
        }
}

void GameManager::RestorePlaceLabels() {
    for (const Ref<GameObject>& g : hiddenLabels_) SetActive(g, true);
    // Emptied so that the next pause restores only what it hid itself.
    hiddenLabels_.clear();
}

Routine GameManager::StartIndicatorLater() {
    // Real time: the time scale is 0 when leaving from a panel.
    co_await Wait::RealSeconds(0.2f);
    ActivityIndicator::Start();
}

// The delay sits in the routine, so callers go straight on to load the scene. The next GameManager
// or Menu stops the indicator when it first becomes active.
void GameManager::BusyIndicator() {
    ActivityIndicator::SetStyle(static_cast<int>(ActivityIndicator::Style::Small));
    StartRoutine(StartIndicatorLater());
}

void GameManager::RestartBtnClick() {
    BusyIndicator();
    SceneManager::LoadScene(SceneManager::activeBuildIndex());
}

void GameManager::NextBtnClick() {
    // Written before the load because Menu reads it on activation to open ModePanel. This flag is
    // the only difference from MenuBtnClick.
    PrefStore::SetInt(keys::Next, 1);
    BusyIndicator();
    SceneManager::LoadScene(menuSceneName);
}

void GameManager::MenuBtnClick() {
    BusyIndicator();
    SceneManager::LoadScene(menuSceneName);
}

void GameManager::LoadScene(const std::string& name) { SceneManager::LoadScene(name); }

// --- Pedals.

void GameManager::Pedals(bool gas, bool brake, bool handbrake, GameObject* image) {
    // All three pedals are written on each call, so pressing one releases the other two.
    const std::pair<const Ref<platform::TouchButton>*, bool> pedals[] = {
        {&gobgasbtn, gas}, {&gobgReversebtn, brake}, {&gobHandBrake, handbrake}};
    for (const auto& [b, on] : pedals)
        if (*b) (*b)->pressed = on;
    // Compares object pointers, so just the image passed in stays visible.
    for (const Ref<GameObject>* g : {&FowradImageBtn, &ReverseImageBtn, &NeutralImageBtn}) SetActive(*g, g->get() == image);
}

void GameManager::Accelerator() { Pedals(true, false, false, FowradImageBtn.get()); }
// Reverse presses the pedal found under "Brake", whereas Brake presses the handbrake and shows the
// neutral image.
void GameManager::Reverse() { Pedals(false, true, false, ReverseImageBtn.get()); }
void GameManager::Brake() { Pedals(false, false, true, NeutralImageBtn.get()); }

}  // namespace game
