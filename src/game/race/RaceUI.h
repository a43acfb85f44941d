#pragma once
// The race HUD: the panel of each race state, the in-race texts (position,
// lap or checkpoint count, lap times, wrong way, standings), timed messages,
// the result table and the pause, restart, exit and next buttons. One live
// instance per scene (`instance`).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/race/RaceListener.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace platform {
class DriftPoints;
}

namespace engine {
class WorldLabel;
class RectTransform;
}  // namespace engine

namespace game {

class Statistics;

class RaceUI : public engine::Component, public RaceListener {
public:
    using Colour = RaceColour;
    static Colour White() { return RaceColour::White(); }
    static Colour Green() { return RaceColour::Green(); }
    static Colour Red() { return RaceColour::Red(); }

    struct RacerInfoUI {
        engine::Ref<engine::Text> position, name, vehicleName, bestLapTime, totalTime;
    };
    struct RacingUI {
        engine::Ref<engine::Text> rank, lap, currentLapTime, previousLapTime, bestLapTime, totalTime, countdown,
            raceInfo, finishedText;
        std::vector<RacerInfoUI> inRaceStandings;
        Colour playerColor{1.f, 0.8f, 0.f, 1.f};
        Colour normalColor = White();
        engine::Ref<engine::Text> wrongwayText;
        engine::Ref<engine::GameObject> wrongwayImage;
    };
    struct VehicleUI {
        engine::Ref<engine::Text> currentSpeed, currentGear;
        engine::Ref<engine::WorldLabel> speedText3D, gearText3D;
        engine::Ref<engine::RectTransform> needle;
        float minNeedleAngle = 0.f, maxNeedleAngle = 0.f, rotationMultiplier = 1.f, needleRotation = 0.f;
    };
    struct Rewards {
        engine::Ref<engine::Text> rewardCurrency, rewardVehicle, rewardTrack;
    };
    // The drift race's HUD: the panel, the running score and the thresholds.
    struct DriftingUI {
        engine::Ref<engine::GameObject> driftPanel;
        engine::Ref<engine::Text> totalDriftPoints, currentDriftPoints, driftMultiplier, driftStatus;
        engine::Ref<engine::Text> goldPoints, silverPoints, bronzePoints;
    };
    // The drift race's result panel.
    struct DriftResults {
        engine::Ref<engine::Text> totalPoints, raceTime, bestDrift, longestDrift;
        engine::Ref<engine::GameObject> goldMedal, silverMedal, bronzeMedal;
    };

    static engine::Ref<RaceUI> instance;

    engine::Ref<Statistics> player;
    engine::Ref<platform::DriftPoints> driftpointcontroller;
    engine::Ref<engine::GameObject> startingGridPanel, racePanel, pausePanel, failRacePanel, raceCompletePanel,
        raceResultsPanel, driftResultsPanel, replayPanel, LoadingPanel, WavoPanel, Speedometer, RespawnBtn, PauseBtn,
        CameraBtn;
    engine::Ref<engine::Text> failTitle, failReason;
    std::vector<RacerInfoUI> startingGrid, raceResults;
    RacingUI racingUI;
    VehicleUI vehicleUI;
    Rewards rewardTexts;
    DriftingUI driftUI;
    DriftResults driftResults;
    engine::Ref<engine::Image> progressBar;  // replay progress
    engine::Ref<engine::Image> screenFade;   // full-screen fade image
    float fadeSpeed = 0.5f;
    bool fadeOnStart = true, fadeOnExit = true;
    std::string menuScene = "Menu";
    std::vector<std::string> raceInfos;
    bool IsAlreadyPaused = false;
    // Colour of the message on screen (the message text's own tint).
    Colour raceInfoColour = White();
    float raceInfoAlpha = 0.f;

    RaceUI();

    void OnCreate() override;
    void OnFirstActive() override;
    void OnAfterFrame() override;
    void OnAppPause(bool paused) override;

    void UpdateUIPanels();
    void RefreshInRaceStandings();
    void SetCountDownText(const std::string& value);
    void SetFinishedText(const std::string& word);
    void SetFailRace(const std::string& title, const std::string& reason);
    void SetRewardText(const std::string& currency, const std::string& vehicleUnlock, const std::string& trackUnlock);
    void ShowRaceInfo(const std::string& info, float time, Colour c);
    engine::Routine RaceInfo(std::string info, float time, Colour c);
    // The fade from black when the race opens, and to black before a scene load.
    engine::Routine FadeOut(float speed);
    engine::Routine FadeIn(float speed, std::string scene);
    void DisableRacePanelChildren();
    void StartCountDown(float time);

    // What the race announces.
    void OnRaceStateChanged(RaceState) override { UpdateUIPanels(); }
    void OnRacersSpawned() override { RefreshInRaceStandings(); }
    void OnCountdownText(const std::string& text) override { SetCountDownText(text); }
    void OnRaceInfo(const std::string& info, float time, RaceColour c) override { ShowRaceInfo(info, time, c); }
    void OnPlayerKnockedOut(const std::string& title, const std::string& reason) override {
        SetFailRace(title, reason);
    }
    void OnPlayerFinished(const char* word) override;
    void OnRewards(const std::string& currency, const std::string& vehicleUnlock,
                   const std::string& trackUnlock) override {
        SetRewardText(currency, vehicleUnlock, trackUnlock);
    }

    // Buttons
    void PauseResume();
    void Restart();
    void Exit();
    void Next();

private:
    void RefreshHud();
    void FillStandings();
    void FillGrid();
    void RefreshSpeedGauge();
    void FillResults();
    void FillDriftResults();
    void RefreshReplay();

    // What the HUD last read from the save data, and its text scratch.
    uint64_t hudPrefsSeen_ = ~uint64_t{0};
    std::string hudScene_, hudBest_, hudScratch_;
    int hudLanguage_ = 0;
    // The speed gauge's last readouts.
    bool gaugeFilled_ = false;
    int gaugeShown_ = 0, gaugeGearShown_ = 0;
    uint32_t gaugeNeedlePose_ = ~uint32_t{0};
    std::string gaugeUnit_, gaugeSpeed_, gaugeGear_;
};

}  // namespace game
