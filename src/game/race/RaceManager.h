#pragma once
// The race of a level scene: turns the stored race setup into a race, spawns
// and names the boats, counts down, releases the racers at the start word,
// keeps the race state the HUD follows, pauses, respawns, knocks racers out
// and pays the result. One live instance per scene (`instance`).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ai/AiDifficulty.h"
#include "game/race/RaceEnums.h"
#include "game/race/RaceRewards.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace platform {
class VehicleController;
class JetSkiController;
class OnScreenControls;
}  // namespace platform

namespace game {

class BikeController;
class Statistics;

class RaceManager : public engine::Component {
public:
    static engine::Ref<RaceManager> instance;

    RaceManager();

    // --- Race settings
    RaceType _raceType = RaceType::Circuit;
    RaceState _raceState = RaceState::StartingGrid;
    PlayerSpawnPosition _playerSpawnPosition = PlayerSpawnPosition::Randomized;
    AISpawnType _aiSpawnType = AISpawnType::Randomized;
    TimerType timerType = TimerType::CountUp;
    AiDifficulty aiDifficulty = AiDifficulty::Easy;
    int totalLaps = 3;
    int totalRacers = 4;
    int playerStartRank = 4;
    int countdownFrom = 3;
    int currentCountdownTime = 0;
    float countdownDelay = 3.f;
    float countdownTimer = 1.f;
    float raceDistance = 0.f;
    float initialCheckpointTime = 10.f;
    float eliminationTime = 30.f;
    float eliminationCounter = 0.f;
    float driftTimeLimit = 60.f;
    float ghostAlpha = 0.3f;
    int goldDriftPoints = 10000;
    int silverDriftPoints = 5000;
    int bronzeDriftPoints = 1000;

    // --- Scene references
    engine::Ref<engine::GameObject> pathContainer;
    engine::Ref<engine::GameObject> spawnpointContainer;
    engine::Ref<engine::GameObject> checkpointContainer;
    engine::Ref<engine::GameObject> timeTrialStartPoint;
    std::string playerCar;                                  // template path of the player's boat ("" = none)
    std::vector<std::string> opponentCars;                  // template paths of the AI boats
    std::string playerPointer, opponentPointer, racerName;  // optional marker and name-tag templates
    std::vector<RaceRewards> raceRewards;

    // --- Working lists
    std::vector<engine::Ref<engine::Transform>> spawnpoints;
    std::vector<std::string> opponentNamesList;
    std::vector<engine::Ref<Statistics>> eliminationList;
    std::string playerName = "You";

    // --- Switches
    bool startCountdown = false, raceStarted = false, raceCompleted = false;
    bool continueAfterFinish = true, showRacerNames = true, showRacerPointers = true;
    bool showRaceInfoMessages = true, assignAiRacerNames = true, assignPlayerName = true;
    bool enableGhostVehicle = true, enableReplay = true, timeTrialAutoDrive = true, penalties = true;
    bool forceWrongwayRespawn = false, loadRacePreferences = false, allowDuplicateRacers = false;
    bool useGhostMaterial = false, autoStartReplay = false, showStartingGrid = false, timeLimit = false;

    // --- Pause screen, HUD and result objects (each optional)
    engine::Ref<engine::GameObject> CheckPointsObj;
    engine::Ref<engine::GameObject> SondOffBtn, SondONBtn, VibrationOffBtn, VibrationONBtn;
    engine::Ref<engine::GameObject> steering_btn, Buttons_Btn, Tilt_btn, Keyboard_btn;
    // Highlight markers of the control buttons: the child of each button with
    // this name is shown on the selected button and hidden on the others.
    std::string controlSelectorSprite = "Selected";
    engine::Ref<platform::OnScreenControls> Wavo_MobileButtonsScript;  // the boat HUD's on-screen controls
    engine::Ref<engine::GameObject> Gas, Brake, Left, Right, steering;
    engine::Ref<engine::GameObject> BoatCanvas, JetskiCanvas;
    engine::Ref<platform::VehicleController> Wavo_CarControllerV3Script;  // the player's powerboat controller
    engine::Ref<platform::JetSkiController> BikeControlScript;            // the player's jet ski controller
    engine::Ref<BikeController> BikeControllerScript;                     // the jet ski HUD's controller
    engine::Ref<engine::GameObject> CashUIPanel, FailedPanel, nextButton;
    engine::Ref<engine::Text> CashText;
    bool LevelClearAd = true, LevelFailedAd = true;
    // The advert components, found at creation (either may be missing); the
    // race's banner calls go through BannerCalls.
    engine::Ref<engine::Component> AdCallerScriptComboObj, rectAngleBannerAdScript;

    // --- Lifecycle
    void OnCreate() override;
    void OnFirstActive() override;
    void OnFrame() override;

    // --- Race flow
    void SwitchRaceState(RaceState state);
    engine::Routine Countdown(float delay);
    // Runs the countdown on the race manager (after spawning, or from the
    // starting grid's start button).
    void BeginCountdown(float delay);
    void StartRace();
    void PauseRace();
    void RespawnRacer(engine::GameObject* racer, engine::Transform* node, float ignoreCollisionTime);
    void KnockoutRacer(Statistics* racer);
    Statistics* GetLastPlace();
    void EndRace(int rank);
    void DisableRacerInput(engine::GameObject* racer);
    void SpawnRacers();
    void SetRacerPreferences();
    void LoadRacerNames();
    void ConfigureNodes();
    void CalculateRaceRewards(int pos);

    static std::string FormatTime(float time);
    // The same, written over `out` (a racer's clocks, every frame, keep their strings).
    static void FormatTimeInto(std::string& out, float time);
    static void ChangeLayer(engine::GameObject* racer, const std::string& LayerName);

    // --- Buttons
    void steering_crtl_btn();
    void Buttons_crtl_btn();
    void Tilt_crtl_btn();
    void Keyboard_crtl_btn();
    void SoundBtn_Click();
    void VibrationBtn_Click();
    void DoubleYourReward();
    void ShowRectangleAd();
    void HideRectangleAd();

    // --- Delayed-call targets
    void DelayBannerHide();
    void DelayRaceCompleteUi();
    void delayCashPanel();

private:
    engine::Routine RespawnSequence(engine::Ref<engine::GameObject> racer, engine::Vector3 position,
                                    engine::Quaternion rotation, float ignoreCollisionTime);
    engine::Routine EndSequence();
    void AddPresentation(engine::GameObject& boat);
    void StartTimeTrial();
    std::vector<engine::GameObject*> RacerObjects();
    void ApplyControlMode();
    void ShowStoredSoundAndVibration();
    void SetTouchMode(const char* mode, const engine::Ref<engine::GameObject>& button,
                      void (BikeController::*jetSkiMode)(), bool wheel, bool tilt);
    void SelectControlButton(engine::GameObject* selected);
};

}  // namespace game
