#pragma once
// The controller of a classic race scene: finds its HUD under "WavoCanvas",
// spawns the player's vehicle (chosen by "selectcar"), runs the intro timing
// (loading 3.5 s, intro flight 8 s or until skipped, countdown 6 s), releases
// the ships at the go signal, runs the race clock, pauses and resumes, keeps
// the ring challenge and the hit allowance, and ends the level with the
// level-complete panel (score paid into "Score", the next classic level
// opened) or the level-failed panel.
//
// Delayed calls: "touchrings", "loading_Disable", "camraavoking", "numbering".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine
namespace platform {
class ChaseCamera;
class TouchButton;
}  // namespace platform

namespace game {

class LevelData;

class GameManager : public engine::Component {
public:
    GameManager();

    // The countdown may run (read by the countdown picture); false at creation.
    static bool RaceNumberStartBool;

    engine::Ref<LevelData> levelDataScript;
    std::vector<std::string> PlayerCars;         // vehicle templates, indexed by "selectcar"
    engine::Ref<engine::GameObject> SpawnPoint;  // the object tagged "SpawnPoint"
    engine::Ref<engine::GameObject> CurrentPlayerVehicle;
    bool increaseSpeed = false;
    float totalIncreaseTorque = 100.f;
    float TotalIncreaseSpeed = 5.f;
    engine::Ref<engine::GameObject> startCamera;
    std::vector<engine::Ref<engine::GameObject>> disableitem;  // shown when the intro ends
    // Follow cameras that get the spawned vehicle as their target.
    std::vector<engine::Ref<platform::ChaseCamera>> followCameras;
    // The scene that Next and Menu go back to.
    std::string menuSceneName = "LegacyMenu";

    bool CountTime = false;
    float timer = 0.f;  // seconds, counting down
    int minutes = 0, seconds = 0, fraction = 0;
    bool boolLevelComplete = false;
    int currentLevel = 1;
    float CurrentScore = 0.f;
    bool LevelClearBool = true, LevelFailedBool = true;

    // Ring challenge.
    engine::Ref<engine::AudioSource> checkPointSound;
    std::vector<engine::Ref<engine::GameObject>> arrayRings, AIarrayRings;
    int intRingsCount = 0, intAIRingsCount = 0;
    int totalhits = 5;
    bool boolrings = false;

    // HUD, found under "WavoCanvas" at creation.
    engine::Ref<engine::GameObject> LoadingPanel, RaceNumber, FowradImageBtn, ReverseImageBtn, NeutralImageBtn,
        SpeedometerUI, SteeringWheel, CameraBtn, countText, PausePanel, GameObjLevelcomplete, GameObjLevelFailed;
    engine::Ref<platform::TouchButton> gobgasbtn, gobgReversebtn, gobHandBrake;
    engine::Ref<engine::Button> SkipButton, pausebtn, LevelCompleteNextbtn, LevelCompleteRestartbtn,
        LevelCompleteHomebtn, LevelFailedRestartbtn, LevelFailedHomebtn, PausePanelResume, pausePanelRestart,
        PausePanelHome;
    engine::Ref<engine::Text> TimeShow, textTouchringss, ScoreText, CurrenttScore, completCurrentScoreee, TotalScore,
        completTotalScore;
    engine::Ref<engine::Slider> hitslider;

    // The end of the race.
    void LevelComplete();
    void LevelFailed();
    // The ring challenge and the hazard hits.
    void RingsGenerator();
    void AiRingsgenerator();
    void counthits();
    void touchrings();
    // The intro timing.
    void loading_Disable();
    void camraavoking();
    void numbering();
    void skipvideobtn() { camraavoking(); }
    // Pause, resume and leaving.
    void pause();
    void pauseback();
    void RestartBtnClick();
    void NextBtnClick();
    void MenuBtnClick();
    void LoadScene(const std::string& name);
    // The on-screen pedals.
    void Accelerator();
    void Brake();
    void Reverse();

    // The clock's text for a time in seconds: "{0:00}:{1:00}:{2:00}"; zero below zero.
    static std::string FormatClock(float timer);
    // Whether the intro has ended (by itself or skipped).
    bool introOver() const { return introOver_; }

    void OnCreate() override;
    void OnFirstActive() override;
    void OnFrame() override;

private:
    void FindHud();
    void WireButtons();
    void SpawnPlayer();
    void ShowDriveHud(bool on);
    void Pedals(bool gas, bool brake, bool handbrake, engine::GameObject* image);
    void BusyIndicator();
    // The racers' place labels float over the panels: they go while a panel is open.
    void HidePlaceLabels();
    void RestorePlaceLabels();
    std::vector<engine::Ref<engine::GameObject>> hiddenLabels_;
    engine::Routine StartIndicatorLater();
    bool introOver_ = false;
};

}  // namespace game
