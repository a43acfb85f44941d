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

void MainMenuTiderunnerz::CircuitRace_Click() {
    ShowRaceFlowPanel(RaceRulesPanel);
    StoreRaceType(RaceType::Circuit);
}

void MainMenuTiderunnerz::CheckPointRace_Click() {
    ShowRaceFlowPanel(RaceRulesPanel);
    StoreRaceType(RaceType::Checkpoints);
}

void MainMenuTiderunnerz::LapKockoutRace_Click() {
    ShowRaceFlowPanel(RaceRulesPanel);
    StoreRaceType(RaceType::LapKnockout);
}

void MainMenuTiderunnerz::RaceTypeBack_Click() {
    ShowRaceFlowPanel(MenuPanel);
    StoreRaceType(RaceType::Circuit);
}

void MainMenuTiderunnerz::LapPlus_Click() {
    if (LapCounter < 5) ++LapCounter;
    RefreshCounters();
}

void MainMenuTiderunnerz::LapMinus_Click() {
    if (LapCounter > 2) --LapCounter;
    RefreshCounters();
}

void MainMenuTiderunnerz::AiRacerPlus_Click() {
    if (AIRacerCounter < 5) ++AIRacerCounter;
    RefreshCounters();
}

void MainMenuTiderunnerz::AiRacerMinus_Click() {
    if (AIRacerCounter > 3) --AIRacerCounter;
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

void MainMenuTiderunnerz::EasyDifficulty_Click() {
    ShowRaceFlowPanel(EasyRaceSelectionPanel);
    DifficultyCounter = 1;
    StoreDifficulty(SetupDifficulty::Easy);
}

void MainMenuTiderunnerz::MediumDifficulty_Click() {
    ShowRaceFlowPanel(MediumRaceSelectionPanel);
    DifficultyCounter = 2;
    StoreDifficulty(SetupDifficulty::Medium);
}

void MainMenuTiderunnerz::HardDifficulty_Click() {
    ShowRaceFlowPanel(HardRaceSelectionPanel);
    DifficultyCounter = 3;
    StoreDifficulty(SetupDifficulty::Hard);
}

// Backing out stores easy, as the stored value of "no difficulty yet".
void MainMenuTiderunnerz::RaceDifficultyBack_Click() {
    ShowRaceFlowPanel(RaceRulesPanel);
    DifficultyCounter = 0;
    StoreDifficulty(SetupDifficulty::Easy);
}

void MainMenuTiderunnerz::CircuitRaceBack_Click() {
    ShowRaceFlowPanel(RaceDifficultyPanel);
    StoreDifficulty(SetupDifficulty::Easy);
}

}  // namespace game
