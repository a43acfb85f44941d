// The race setup of the main menu: race type, laps, racer count and
// difficulty, each stored as soon as it is chosen.
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/race/RaceSetup.h"

namespace game {

using namespace engine;

namespace {

void StoreRaceType(RaceType type) {
    RaceSetup setup;
    setup.raceType = type;
    setup.Write(RaceSetup::TypePart);
}

void StoreDifficulty(SetupDifficulty difficulty) {
    RaceSetup setup;
    setup.difficulty = difficulty;
    setup.Write(RaceSetup::DifficultyPart);
}

}  // namespace

void MainMenuTiderunnerz::RefreshCounters() {
    if (LapText) LapText->SetText(std::to_string(LapCounter));
    if (AiRacerText) AiRacerText->SetText(std::to_string(AIRacerCounter));
}

void MainMenuTiderunnerz::ChooseRaceType(const Ref<GameObject>& panel, RaceType type) {
    ShowRaceFlowPanel(panel);
    StoreRaceType(type);
}

void MainMenuTiderunnerz::CircuitRace_Click() { ChooseRaceType(RaceRulesPanel, RaceType::Circuit); }
void MainMenuTiderunnerz::CheckPointRace_Click() { ChooseRaceType(RaceRulesPanel, RaceType::Checkpoints); }
void MainMenuTiderunnerz::LapKockoutRace_Click() { ChooseRaceType(RaceRulesPanel, RaceType::LapKnockout); }
void MainMenuTiderunnerz::RaceTypeBack_Click() { ChooseRaceType(MenuPanel, RaceType::Circuit); }

// Laps run 2..5 and racers 3..5; a press beyond a bound changes nothing.
void MainMenuTiderunnerz::LapPlus_Click() { StepCounter(LapCounter, +1, 2, 5); }
void MainMenuTiderunnerz::LapMinus_Click() { StepCounter(LapCounter, -1, 2, 5); }
void MainMenuTiderunnerz::AiRacerPlus_Click() { StepCounter(AIRacerCounter, +1, 3, 5); }
void MainMenuTiderunnerz::AiRacerMinus_Click() { StepCounter(AIRacerCounter, -1, 3, 5); }

void MainMenuTiderunnerz::StepCounter(int& counter, int step, int low, int high) {
    if (step > 0 ? counter < high : counter > low) counter += step;
    RefreshCounters();
}

void MainMenuTiderunnerz::RaceRulesNext_Click() {
    ShowRaceFlowPanel(RaceDifficultyPanel);
    RefreshCounters();
    RaceSetup setup;
    setup.laps = LapCounter;
    setup.racers = AIRacerCounter;
    setup.Write(RaceSetup::LapsPart | RaceSetup::RacersPart);
}

void MainMenuTiderunnerz::RaceRulesBack_Click() {
    ShowRaceFlowPanel(RaceModesPanel);
    RefreshCounters();
}

// Counter 1..3 stores difficulty 0..2; backing out (0) stores easy, the stored
// value of "no difficulty yet".
void MainMenuTiderunnerz::ChooseDifficulty(const Ref<GameObject>& panel, int counter) {
    ShowRaceFlowPanel(panel);
    DifficultyCounter = counter;
    StoreDifficulty(counter == 0 ? SetupDifficulty::Easy : static_cast<SetupDifficulty>(counter - 1));
}

void MainMenuTiderunnerz::EasyDifficulty_Click() { ChooseDifficulty(EasyRaceSelectionPanel, 1); }
void MainMenuTiderunnerz::MediumDifficulty_Click() { ChooseDifficulty(MediumRaceSelectionPanel, 2); }
void MainMenuTiderunnerz::HardDifficulty_Click() { ChooseDifficulty(HardRaceSelectionPanel, 3); }
void MainMenuTiderunnerz::RaceDifficultyBack_Click() { ChooseDifficulty(RaceRulesPanel, 0); }

// The level panels' back button keeps the chosen counter.
void MainMenuTiderunnerz::CircuitRaceBack_Click() {
    ShowRaceFlowPanel(RaceDifficultyPanel);
    StoreDifficulty(SetupDifficulty::Easy);
}

}  // namespace game
