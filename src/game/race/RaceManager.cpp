/*
 * Runs a race from scene start to the release of the boats, and then its pauses, respawns and
 * knockouts. OnCreate publishes the instance and gathers scene objects; OnFirstActive applies the
 * RaceSetup, adapts it to the race type and spawns the racers. From there either Countdown or, in
 * a time trial, StartTimeTrial leads to StartRace, which sets the raceStarted flag that respawning
 * and the elimination clock wait for. State changes pass through SwitchRaceState, and the screen
 * hears of events through RaceAnnouncer.
 */
#include "game/race/RaceManager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/ai/AIStuntControl.h"
#include "game/ai/OpponentControl.h"
#include "game/boat/BikeController.h"
#include "game/boat/BoatStunts.h"
#include "game/race/DataLoader.h"
#include "game/race/ProgressTracker.h"
#include "game/race/RaceListener.h"
#include "game/race/RaceSetup.h"
#include "game/race/RaceTexts.h"
#include "game/race/RankManager.h"
#include "game/race/SoundManager.h"
#include "game/race/Statistics.h"
#include "game/race/WaypointCircuit.h"
#include "game/services/AdsCallerManager.h"
#include "game/services/BannerCalls.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/RectangleBannerAd_aa.h"
#include "game/state/PrefKeys.h"
#include "platform/presentation/DriftPoints.h"
#include "platform/presentation/GhostCar.h"
#include "platform/presentation/RaceCameraManager.h"
#include "platform/presentation/RacerNameTag.h"
#include "platform/presentation/RacerPointer.h"
#include "platform/presentation/ReplayRecorder.h"
#include "platform/presentation/TimeTrialComponent.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace game {

using namespace engine;

Ref<RaceManager> RaceManager::instance;

namespace {

// Lists everything below t depth first, a parent before its own children, and leaves t itself out.
// This order decides which spawn point is which grid slot and which path node follows which, so
// rearranging the hierarchy in the scene changes both.
template <class T>
void CollectChildren(Transform& t, std::vector<T>& out) {
    for (Transform* c : t.children()) {
        out.push_back(c);
        CollectChildren(*c, out);
    }
}

platform::RaceCameraManager* Cameras() { return FindObjectOfType<platform::RaceCameraManager>(true); }

// A marker or name tag from its template, following `racer`; a template
// without a follower is hung below the racer instead.
GameObject* Follower(const std::string& tmpl, GameObject* racer) {
    GameObject* g = Templates::Instantiate(tmpl, racer->transform().position(), Quat::Identity());
    if (!g) return nullptr;
    if (auto* tag = g->GetComponent<platform::RacerNameTag>()) {
        // A racer without Statistics is labelled with its object name instead.
        if (Statistics* s = racer->GetComponent<Statistics>())
            tag->Follow(racer, s->racerDetails.racerName);
        else
            tag->Follow(racer, racer->name);
    } else if (auto* pointer = g->GetComponent<platform::RacerPointer>()) {
        pointer->Follow(racer);
    } else {
        g->transform().SetParent(&racer->transform(), false);
    }
    return g;
}
SoundManager* Sound() { return SoundManager::instance.get(); }

// PauseRace silences the listener by setting its volume to 0, so the level to return to has to
// come from the preference; full volume is used when none was stored.
void RestoreMasterVolume() {
    AudioListener::SetVolume(PrefStore::HasKey(keys::MasterVolume) ? PrefStore::GetFloat(keys::MasterVolume) : 1.f);
}

}  // namespace

// Invoke names its handler by string, as OnFirstActive does with "DelayBannerHide", so each string
// here has to stay equal to the one used there.
RaceManager::RaceManager() {
    Bind("DelayBannerHide", &RaceManager::DelayBannerHide);
    Bind("DelayRaceCompleteUi", &RaceManager::DelayRaceCompleteUi);
    Bind("delayCashPanel", &RaceManager::delayCashPanel);
}

// ------------------------------------------------------------------ setup

void RaceManager::OnCreate() {
    // Set before anything else because LoadRacePreferences, called further down, writes through
    // this instance and gives up when it is null.
    instance = this;
    // A reference already set in the scene is kept; the search by name fills in a missing one. The
    // on-screen controls, the cash text and the jet ski's controller are handled the same way.
    if (!CheckPointsObj) CheckPointsObj = GameObject::Find("CheckPointObjects");
    AdCallerScriptComboObj = AdsCallerManager::Instance();
    rectAngleBannerAdScript = FindObjectOfType<RectangleBannerAd_aa>(true);
    if (!Wavo_MobileButtonsScript) Wavo_MobileButtonsScript = FindObjectOfType<platform::OnScreenControls>(true);
    SetActive(Keyboard_btn, PrefStore::GetInt(keys::OnceTimeSeta) == 1);
    // This is the first of two layers of settings. OnFirstActive replaces the laps and racers with
    // those of RaceSetup, replaces the race type if the setup has one, and hands the difficulty
    // loaded here to AiDifficultyOr.
    if (loadRacePreferences) {
        DataLoader* loader = FindObjectOfType<DataLoader>(true);
        if (!loader)
            Log::Warning("Add a DataLoader component to your scene to load race preferences!");
        else
            loader->LoadRacePreferences();
    }
    if (!CashText)
        if (GameObject* g = GameObject::Find("Canvas/CashUIPanel/CashAddText")) CashText = g->GetComponent<Text>();
    // The two canvases are switched as opposites, so one control layout is shown at a time.
    const bool jetski = RaceSetup::Read().JetSki();
    SetActive(JetskiCanvas, jetski);
    SetActive(BoatCanvas, !jetski);
    if (jetski && !BikeControllerScript) BikeControllerScript = FindObjectOfType<BikeController>(true);
}

void RaceManager::OnFirstActive() {
    PrefStore::SetInt(keys::blinkOnce, 1);
    // The wait lets SpawnRacers, called below, put the player's boat into the scene before
    // DelayBannerHide looks for it.
    Invoke("DelayBannerHide", 1.5f);
    PrefStore::SetInt(keys::Next, 0);

    const RaceSetup setup = RaceSetup::Read();
    totalLaps = setup.laps;
    totalRacers = setup.racers;
    if (setup.raceType) _raceType = *setup.raceType;
    // Each type's rules adjust the counts, the timer direction and the grid flag before
    // SpawnRacers runs, because that method reads them to fill the slots and to choose between the
    // starting grid and the countdown.
    switch (_raceType) {
        case RaceType::Circuit:
            timerType = TimerType::CountUp;
            SetActive(CheckPointsObj, false);
            break;
        case RaceType::LapKnockout:
            timerType = TimerType::CountUp;
            // The race has one lap fewer than it has racers: 5 racers give 4 laps. The minimum of
            // 2 racers keeps the lap count at 1 or more.
            totalRacers = std::max(totalRacers, 2);
            totalLaps = totalRacers - 1;
            SetActive(CheckPointsObj, false);
            break;
        case RaceType::Checkpoints:
            timerType = TimerType::CountDown;
            SetActive(CheckPointsObj, true);
            break;
        case RaceType::TimeTrial:
            timerType = TimerType::CountUp;
            totalRacers = 1;
            // Switching the general replay off keeps StartRace from starting the recorder;
            // StartTimeTrial does so itself when autoStartReplay is set.
            enableReplay = false;
            showStartingGrid = false;
            // Countdown returns at once in a time trial, before the place where it would start the
            // music. Moving the start to AfterCountdown lets StartRace do it.
            if (Sound() && Sound()->musicStart == SoundManager::MusicStart::BeforeCountdown)
                Sound()->musicStart = SoundManager::MusicStart::AfterCountdown;
            break;
        // A speed trap race keeps the timer direction and the checkpoint objects as the scene has
        // them.
        case RaceType::SpeedTrap:
            break;
        case RaceType::Elimination:
            timerType = TimerType::CountDown;
            totalRacers = std::max(totalRacers, 2);
            // The counter starts full, so the first knockout comes one whole eliminationTime after
            // the race has started.
            eliminationCounter = eliminationTime;
            SetActive(CheckPointsObj, false);
            break;
        case RaceType::Drift:
            // A drift run is driven alone, and its clock runs down when there is a time limit and
            // up when there is none.
            timerType = timeLimit ? TimerType::CountDown : TimerType::CountUp;
            totalRacers = 1;
            showStartingGrid = false;
            SetActive(CheckPointsObj, false);
            break;
    }
    ConfigureNodes();
    // Settled before spawning, since SetRacerPreferences passes the difficulty on to each AI boat
    // during SpawnRacers.
    aiDifficulty = setup.AiDifficultyOr(aiDifficulty);
    SpawnRacers();
    ActivityIndicator::Stop();

    ShowStoredSoundAndVibration();
    ApplyControlMode();
    if (PrefStore::GetInt(keys::LowerDvc) != 1) CustomAnalytics::SendRaceEvents("start");
}

// Turns each path node toward the one after it, so that a node's rotation gives the direction of
// travel, and takes the course length from the circuit's last distance, or 0 when the list is
// empty.
void RaceManager::ConfigureNodes() {
    if (!pathContainer) {
        ReportMissingReference(*this, "RaceManager", "pathContainer", "the path nodes are not turned");
        return;
    }
    std::vector<Transform*> nodes;
    CollectChildren(pathContainer->transform(), nodes);
    for (size_t k = 0; k < nodes.size(); ++k) {
        // The remainder closes the loop: of 4 nodes, node 3 looks at node 0. A path with a single
        // node would look at itself, which the next check prevents.
        Transform* next = nodes[(k + 1) % nodes.size()];
        if (next != nodes[k]) nodes[k]->LookAt(next->position());
    }
    if (WaypointCircuit* c = pathContainer->GetComponent<WaypointCircuit>())
        raceDistance = c->distances.empty() ? 0.f : c->distances.back();
}

// --------------------------------------------------------------- spawning

void RaceManager::SpawnRacers() {
    // Without a template for the player the method stops here: no boat is placed, no listener is
    // told and no countdown begins.
    if (playerCar.empty()) {
        Log::Error("Please add a player vehicle!");
        return;
    }
    spawnpoints.clear();
    if (!spawnpointContainer)
        ReportMissingReference(*this, "RaceManager", "spawnpointContainer", "no boat is spawned");
    else
        CollectChildren(spawnpointContainer->transform(), spawnpoints);
    // Racers are limited to the slots available, so 8 wanted on 6 spawn points become 6. The inner
    // max keeps the upper bound at 1 when there are no spawn points, because std::clamp needs a
    // lower bound that is not above the upper one. The start rank is clamped afterwards, as it
    // depends on the corrected count.
    totalRacers = std::clamp(totalRacers, 1, std::max(1, static_cast<int>(spawnpoints.size())));
    playerStartRank = std::clamp(playerStartRank, 1, totalRacers);
    totalLaps = std::clamp(totalLaps, 1, 1000);
    if (_playerSpawnPosition == PlayerSpawnPosition::Randomized)
        playerStartRank = totalRacers > 1 ? Random::Range(1, totalRacers) : 1;
    // With 3 templates for 5 opponents, taking each one once would run out. Random choice with
    // repeats fills the grid instead, and it overrides the scene's Order setting.
    if (static_cast<int>(opponentCars.size()) < totalRacers - 1) {
        _aiSpawnType = AISpawnType::Randomized;
        allowDuplicateRacers = true;
    }
    // The second condition matters when there are no spawn points: totalRacers is still 1 then,
    // but there is no slot to read.
    for (int i = 0; i < totalRacers && i < static_cast<int>(spawnpoints.size()); ++i) {
        Transform* slot = spawnpoints[static_cast<size_t>(i)];
        // Ranks count from 1 and slots from 0, so a start rank of 3 takes slot 2.
        if (i == playerStartRank - 1) {
            Transform* at = slot;
            // The time trial may start the boat away from the grid; the slot is the fallback when
            // no start point is set.
            if (_raceType == RaceType::TimeTrial && timeTrialStartPoint) at = &timeTrialStartPoint->transform();
            GameObject* boat = Templates::Instantiate(playerCar, at->position(), at->rotation());
            if (boat) AddPresentation(*boat);
            continue;
        }
        // With no opponent templates the other slots stay empty, and the player is still placed
        // when the loop reaches the player's slot.
        if (opponentCars.empty()) continue;
        std::string tmpl;
        // Taking from the front and removing gives the grid the order of the list. It cannot run
        // dry, because a list shorter than the number of opponents has already switched the type
        // to Randomized.
        if (_aiSpawnType == AISpawnType::Order) {
            tmpl = opponentCars.front();
            opponentCars.erase(opponentCars.begin());
        } else {
            const int k = Random::Range(0, static_cast<int>(opponentCars.size()));
            tmpl = opponentCars[static_cast<size_t>(k)];
            // Removing the chosen template is what prevents a repeat; with duplicates allowed it
            // stays available for the next slot.
            if (!allowDuplicateRacers) opponentCars.erase(opponentCars.begin() + k);
        }
        Templates::Instantiate(tmpl, slot->position(), slot->rotation());
    }
    // The count is refreshed after the loop, when all boats of this race have been placed, and
    // before the listeners are told.
    if (RankManager::instance) RankManager::instance->RefreshRacerCount();
    RaceAnnouncer::Announce([](RaceListener& l) { l.OnRacersSpawned(); });
    SetRacerPreferences();
    if (showStartingGrid) {
        if (platform::RaceCameraManager* cams = Cameras()) cams->ActivateStartingGridCamera();
        return;  // the grid's start button starts the countdown
    }
    BeginCountdown(countdownDelay);
}

// The countdown runs as a routine, so this call returns without waiting for the race to start.
void RaceManager::BeginCountdown(float delay) { StartRoutine(Countdown(delay)); }

// Gives every racer found in the scene its name, its marker and, for AI boats, its difficulty. The
// "Player" tag decides which branch a racer takes, so a player template without that tag would be
// treated as an opponent.
void RaceManager::SetRacerPreferences() {
    // The list is read once: with fewer names than AI racers, the racers left
    // over keep the names of their templates instead of the list starting over.
    if (opponentNamesList.empty()) LoadRacerNames();
    for (Statistics* s : FindObjectsOfType<Statistics>(true)) {
        GameObject* g = s->gameObject();
        // An object called "Boat(Clone)" becomes "Boat". The loop removes repeated suffixes too,
        // and it runs before the markers are made because Follower may use the object name as a
        // label.
        const std::string clone = "(Clone)";
        for (size_t at = g->name.find(clone); at != std::string::npos; at = g->name.find(clone))
            g->name.erase(at, clone.size());
        if (!g->CompareTag("Player")) {
            if (assignAiRacerNames && !opponentNamesList.empty()) {
                // A name leaves the list once it is drawn, so one entry is not given to two
                // racers.
                const int k = Random::Range(0, static_cast<int>(opponentNamesList.size()));
                s->racerDetails.racerName = opponentNamesList[static_cast<size_t>(k)];
                opponentNamesList.erase(opponentNamesList.begin() + k);
            }
            // Comes after the name has been assigned, because Follower passes the racerName of
            // this moment to the tag.
            if (showRacerNames && !racerName.empty()) Follower(racerName, g);
            if (showRacerPointers && !opponentPointer.empty()) Follower(opponentPointer, g);
            if (OpponentControl* ai = g->GetComponent<OpponentControl>()) ai->SetDifficulty(aiDifficulty);
        } else {
            // The player's name is the one DataLoader may have put in place of the scene's
            // default.
            if (assignPlayerName) s->racerDetails.racerName = playerName;
            if (showRacerPointers && !playerPointer.empty()) Follower(playerPointer, g);
        }
    }
}

void RaceManager::LoadRacerNames() {
    std::optional<std::string> text = Resources::LoadText("RacerNames");
    if (!text) {
        Log::Info(
            "Names not found! Please add a .txt file named 'RacerNames' with a list of names to /Resources folder.");
        return;
    }
    // Splits the text at line feeds and drops a carriage return before them, so "Ann\r\nBob" gives
    // "Ann" and "Bob". The last line needs no line feed, and a final one adds no extra name,
    // because start then equals the size and the loop ends.
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        opponentNamesList.push_back(line);
        start = end + 1;
    }
}

// The pieces only some race types carry, on the player's boat: the time
// trial's own start and ghost, the drift score.
void RaceManager::AddPresentation(GameObject& boat) {
    if (_raceType == RaceType::TimeTrial) {
        // The component gets the start as a callback, and this is how a time trial reaches
        // StartTimeTrial.
        boat.AddComponent<platform::TimeTrialComponent>()->onStart = [this] { StartTimeTrial(); };
        if (enableGhostVehicle) {
            auto* ghost = boat.AddComponent<platform::GhostCar>();
            ghost->ghostAlpha = ghostAlpha;
            // The callback holds its own Ref rather than a plain pointer, so that asking for the
            // lap after the Statistics is gone gives 0 instead of reading a dead object.
            Ref<Statistics> stats = boat.GetComponent<Statistics>();
            ghost->currentLap = [stats] { return stats ? stats->lap : 0; };
        }
    } else if (_raceType == RaceType::Drift) {
        // A boat template may already carry the component. It is then reused rather than added
        // twice, and the point limits of this scene are written to it in both cases.
        auto* drift = boat.GetComponent<platform::DriftPoints>();
        if (!drift) drift = boat.AddComponent<platform::DriftPoints>();
        drift->goldDriftPoints = goldDriftPoints;
        drift->silverDriftPoints = silverDriftPoints;
        drift->bronzeDriftPoints = bronzeDriftPoints;
    }
}

std::vector<GameObject*> RaceManager::RacerObjects() {
    std::vector<GameObject*> out;
    for (Statistics* s : FindObjectsOfType<Statistics>(true)) out.push_back(s->gameObject());
    return out;
}

// The time trial has no countdown: its component releases the boat. The
// general replay stays off in a time trial; the run is recorded for the
// replay after the end when that is asked for.
void RaceManager::StartTimeTrial() {
    // The callback may come more than once; after the first start it does nothing.
    if (raceStarted) return;
    SwitchRaceState(RaceState::Racing);
    if (platform::RaceCameraManager* cams = Cameras()) cams->ActivatePlayerCamera();
    // A camera that already has a target keeps it; an empty one is given the object tagged
    // "Player".
    if (auto* cam = FindObjectOfType<platform::ChaseCamera>(true); cam && !cam->target)
        cam->target = GameObject::FindWithTag("Player");
    if (autoStartReplay)
        if (auto* recorder = GetComponent<platform::ReplayRecorder>()) recorder->StartRecording(RacerObjects());
    StartRace();
}

// -------------------------------------------------------------- countdown

void RaceManager::SwitchRaceState(RaceState state) {
    // The field is written before the announcement, so a listener that reads the state back
    // already sees the new one.
    _raceState = state;
    RaceAnnouncer::Announce([state](RaceListener& l) { l.OnRaceStateChanged(state); });
}

// Leads from the grid to the running race as a routine: camera and music first, then the wait, the
// numbers, the start word and StartRace. It resumes once per frame while counting.
Routine RaceManager::Countdown(float delay) {
    if (_raceType == RaceType::TimeTrial) co_return;
    // Leaving StartingGrid here also makes pausing possible during the countdown, since PauseRace
    // refuses that state.
    SwitchRaceState(RaceState::Racing);
    if (platform::RaceCameraManager* cams = Cameras()) cams->ActivatePlayerCamera();
    // The player camera follows the player's boat from here on.
    if (auto* cam = FindObjectOfType<platform::ChaseCamera>(true); cam && !cam->target)
        cam->target = GameObject::FindWithTag("Player");
    if (Sound() && Sound()->musicStart == SoundManager::MusicStart::BeforeCountdown) Sound()->StartMusic();
    co_await Wait::Seconds(delay);
    // One more than the first number shown, because the loop subtracts before it announces. From 3
    // the counter starts at 4, announces 3, 2 and 1, and leaves the loop on reaching 0.
    currentCountdownTime = countdownFrom + 1;
    startCountdown = true;
    while (startCountdown) {
        countdownTimer -= Time::deltaTime();
        // The timer is set back to 1 after each step, which spaces the numbers about a second of
        // game time apart.
        if (currentCountdownTime > 0 && countdownTimer < 0.01f) {
            currentCountdownTime -= 1;
            countdownTimer = 1.f;
            if (currentCountdownTime > 0) {
                const std::string step = std::to_string(currentCountdownTime);
                RaceAnnouncer::Announce([&step](RaceListener& l) { l.OnCountdownText(step); });
                if (Sound()) Sound()->PlayDefaultSound(Sound()->defaultSounds.countdownSound);
            }
        }
        // Checked before the frame wait, so the start word follows in the same frame in which the
        // counter reaches 0.
        if (currentCountdownTime <= 0) break;
        co_await Wait::Frame();
    }
    startCountdown = false;
    // A language without a start word gives null; the announcement is skipped and the race starts
    // all the same.
    if (const char* go = race_texts::StartWord(PrefStore::GetInt(keys::LanguageSet)))
        RaceAnnouncer::Announce([go](RaceListener& l) { l.OnCountdownText(go); });
    if (Sound()) Sound()->PlayDefaultSound(Sound()->defaultSounds.startRaceSound);
    StartRace();
    // The start word stays up for a second while the race is already running; the empty text then
    // takes it away.
    co_await Wait::Seconds(1.f);
    RaceAnnouncer::Announce([](RaceListener& l) { l.OnCountdownText(""); });
}

// The common end of both ways into a race, the countdown and the time trial. It unlocks the boats,
// starts ghosts, recorder and music as configured, and sets raceStarted, after which RespawnRacer
// and the elimination clock begin to act.
void RaceManager::StartRace() {
    for (Statistics* s : FindObjectsOfType<Statistics>(true)) {
        if (auto* car = s->GetComponent<platform::CarPhysics>()) car->controllable = true;
        if (auto* vc = s->GetComponent<platform::VehicleController>()) vc->canControl = true;
        // In an elimination race every racer enters the list, from which OnFrame later drops the
        // ones knocked out to find a sole survivor.
        if (_raceType == RaceType::Elimination) eliminationList.emplace_back(s);
        if (auto* ghost = s->GetComponent<platform::GhostCar>()) ghost->BeginRecording();
    }
    if (enableReplay)
        if (auto* recorder = GetComponent<platform::ReplayRecorder>()) recorder->StartRecording(RacerObjects());
    if (Sound() && Sound()->musicStart == SoundManager::MusicStart::AfterCountdown) Sound()->StartMusic();
    if (GameObject* player = GameObject::FindWithTag("Player")) {
        // References found earlier by DelayBannerHide are kept; the lookup fills the empty ones. A
        // boat that lacks one of the two controllers leaves that reference null, which is why both
        // are tested before use.
        if (!Wavo_CarControllerV3Script)
            Wavo_CarControllerV3Script = player->GetComponent<platform::VehicleController>();
        if (!BikeControlScript) BikeControlScript = player->GetComponent<platform::JetSkiController>();
    }
    if (Wavo_CarControllerV3Script) Wavo_CarControllerV3Script->raceStarted = true;
    if (BikeControlScript) BikeControlScript->activeControl = true;
    raceStarted = true;
    for (AIStuntControl* stunt : FindObjectsOfType<AIStuntControl>(true)) stunt->AiWaterPartciles();
}

void RaceManager::DelayBannerHide() {
    // Looks the player's boat up afresh and overwrites both references, even with null when no
    // player exists. The controls are then held until StartRace releases them, and
    // ApplyControlMode runs with the new references in place.
    GameObject* player = GameObject::FindWithTag("Player");
    Wavo_CarControllerV3Script = player ? player->GetComponent<platform::VehicleController>() : nullptr;
    BikeControlScript = player ? player->GetComponent<platform::JetSkiController>() : nullptr;
    if (Wavo_CarControllerV3Script) Wavo_CarControllerV3Script->raceStarted = false;
    if (BikeControlScript) BikeControlScript->activeControl = false;
    ApplyControlMode();
    BannerCalls::HideBoth();
}

// ------------------------------------------------------- pause, respawn, knockout

void RaceManager::PauseRace() {
    // One handler both pauses and resumes. It does nothing once the race is completed or while the
    // starting grid is shown. The time scale and the volume are changed together on the way in and
    // have to be restored together on the way out.
    if (raceCompleted || _raceState == RaceState::StartingGrid) return;
    if (_raceState == RaceState::Paused) {
        SwitchRaceState(RaceState::Racing);
        Time::SetTimeScale(1.f);
        RestoreMasterVolume();
    } else {
        SwitchRaceState(RaceState::Paused);
        Time::SetTimeScale(0.f);
        AudioListener::SetVolume(0.f);
    }
}

void RaceManager::RespawnRacer(GameObject* racer, Transform* node, float ignoreCollisionTime) {
    if (!raceStarted || !racer || !node) return;
    // Position and rotation are read now and passed as values, so the routine does not depend on
    // the node afterwards.
    StartRoutine(RespawnSequence(racer, node->position(), node->rotation(), ignoreCollisionTime));
}

// Puts a boat back on the course at rest and makes its parts ignore collisions for a while. The
// racer is held as a Ref because it may be destroyed during the wait.
Routine RaceManager::RespawnSequence(Ref<GameObject> racer, Vector3 position, Quaternion rotation,
                                     float ignoreCollisionTime) {
    if (!racer) co_return;
    BoatStunts::ClearForRespawn(racer.get());  // off any rail, stunts ended, body free
    Transform& t = racer->transform();
    t.SetRotation(Quat::LookRotation(t.forward(), Vec3::up));
    if (Rigidbody* body = racer->GetComponent<Rigidbody>()) {
        // Without this the boat would carry its old motion and spin on from the new place.
        body->SetVelocity(Vec3::zero);
        body->SetAngularVelocity(Vec3::zero);
    }
    // Placed slightly above the node, by 0.1.
    t.SetPositionAndRotation(position + Vector3(0.f, 0.1f, 0.f), rotation);
    ChangeLayer(racer.get(), "IgnoreCollision");
    co_await Wait::Seconds(ignoreCollisionTime);
    // The racer is tested again, since the wait may have outlasted it.
    if (racer) ChangeLayer(racer.get(), "Default");
}

void RaceManager::KnockoutRacer(Statistics* racer) {
    if (!racer) return;
    // The flag comes first because other code acts on it: ProgressTracker freezes the completion
    // and OnFrame removes the racer from the elimination list.
    racer->knockedOut = true;
    const int lang = PrefStore::GetInt(keys::LanguageSet);
    // For the player the race itself changes state: the AI mode is switched on for the boat, the
    // fail panel's texts are announced and the recording stops. An opponent's knockout leaves the
    // race state alone.
    if (racer->IsPlayer()) {
        SwitchRaceState(RaceState::KnockedOut);
        racer->AIMode();
        const char* title = race_texts::KnockoutTitle(lang, _raceType);
        const char* reason = race_texts::KnockoutReason(lang, _raceType);
        if (title) RaceAnnouncer::Announce([title, reason](RaceListener& l) { l.OnPlayerKnockedOut(title, reason); });
        if (auto* recorder = GetComponent<platform::ReplayRecorder>()) recorder->StopRecording();
    }
    if (showRaceInfoMessages)
        if (const char* suffix = race_texts::KnockoutInfoSuffix(lang, _raceType)) {
            const std::string info = racer->racerDetails.racerName + suffix;
            RaceAnnouncer::Announce([&info](RaceListener& l) { l.OnRaceInfo(info, 2.f, RaceColour::Red()); });
        }
    ChangeLayer(racer->gameObject(), "IgnoreCollision");
    // Refreshed last, so the count is taken with the racer already marked as knocked out.
    if (RankManager::instance) RankManager::instance->RefreshRacerCount();
}

Statistics* RaceManager::GetLastPlace() {
    RankManager* rk = RankManager::instance.get();
    // With 4 current racers the last place is racerRanks[3]. The checks cover a missing
    // RankManager, a count of 0 and a count larger than the list; the null they return is accepted
    // by KnockoutRacer.
    if (!rk || rk->currentRacers < 1 || rk->currentRacers > static_cast<int>(rk->racerRanks.size())) return nullptr;
    GameObject* g = rk->racerRanks[static_cast<size_t>(rk->currentRacers - 1)].racer.get();
    return g ? g->GetComponent<Statistics>() : nullptr;
}

void RaceManager::DisableRacerInput(GameObject* racer) {
    if (!racer) return;
    if (OpponentControl* ai = racer->GetComponent<OpponentControl>()) ai->SetEnabled(false);
    // Marking the racer as finished also makes ProgressTracker report 100 percent.
    if (Statistics* s = racer->GetComponent<Statistics>()) s->finishedRace = true;
    if (auto* vc = racer->GetComponent<platform::VehicleController>()) vc->canControl = false;
}

void RaceManager::OnFrame() {
    // The frame work belongs to elimination races alone and rests until StartRace has run and
    // again once the race is complete.
    if (_raceType != RaceType::Elimination || !raceStarted || _raceState == RaceState::Complete) return;
    eliminationCounter -= Time::deltaTime();
    if (eliminationCounter <= 0.f) {
        // The counter is refilled even when no one can be knocked out, so the rhythm does not
        // depend on the outcome. With an eliminationTime of 30 the last racer drops out every 30
        // seconds of game time.
        eliminationCounter = eliminationTime;
        if (RankManager::instance && RankManager::instance->currentRacers > 1) KnockoutRacer(GetLastPlace());
    }
    // Cleaned before the size is tested, so a player left alone by the knockout just above
    // finishes in the same frame. It also removes dead references, which makes the access to
    // element 0 valid.
    std::erase_if(eliminationList, [](const Ref<Statistics>& s) { return !s || s->knockedOut; });
    if (eliminationList.size() == 1 && eliminationList[0]->IsPlayer()) eliminationList[0]->FinishRace();
}

// ----------------------------------------------------------------- helpers

std::string RaceManager::FormatTime(float time) {
    std::string out;
    FormatTimeInto(out, time);
    return out;
}

void RaceManager::FormatTimeInto(std::string& out, float time) {
    // Fractions are cut off, not rounded: 83.456 seconds give 1 minute, 23 seconds and 45
    // hundredths, written "01:23:45".
    const int minutes = static_cast<int>(time / 60.f);
    const int seconds = static_cast<int>(time) % 60;
    const int hundredths = static_cast<int>(time * 100.f) % 100;
    // The fast path below has room for two digits per part. Negative times and 100 minutes or more
    // go through snprintf, which widens the field: 6000 seconds give "100:00:00".
    if (minutes < 0 || seconds < 0 || hundredths < 0 || minutes > 99) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", minutes, seconds, hundredths);
        out = buf;
        return;
    }
    // Every racer's two clocks are written each frame: no printf for them.
    out.resize(8);
    // Division gives the tens and the remainder the ones, so 23 becomes '2' and '3'. The caller's
    // string is reused, which spares a new one for each clock.
    out[0] = static_cast<char>('0' + minutes / 10);
    out[1] = static_cast<char>('0' + minutes % 10);
    out[2] = ':';
    out[3] = static_cast<char>('0' + seconds / 10);
    out[4] = static_cast<char>('0' + seconds % 10);
    out[5] = ':';
    out[6] = static_cast<char>('0' + hundredths / 10);
    out[7] = static_cast<char>('0' + hundredths % 10);
}

void RaceManager::ChangeLayer(GameObject* racer, const std::string& LayerName) {
    if (!racer) return;
    const int layer = Layers::NameToLayer(LayerName);
    // An unknown layer name gives a negative number, and the racer is left as it is.
    if (layer < 0) return;
    racer->Visit(true, [&](GameObject& g) {
        // The racer's own object keeps its layer; the change applies to the objects below it.
        if (&g != racer) g.SetLayer(layer);
        return true;
    });
}

// Posts the same request flag as DoubleTheScore::ShowRewardAd_BtnClick.
void RaceManager::DoubleYourReward() { PrefStore::SetInt(keys::RewardAdCallDB, 1); }
void RaceManager::ShowRectangleAd() { BannerCalls::ShowRectangle(); }
void RaceManager::HideRectangleAd() { BannerCalls::HideRectangle(); }

}  // namespace game
