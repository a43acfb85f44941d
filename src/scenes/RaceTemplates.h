#pragma once
// The race's boat templates, registered with engine::Templates:
//   "PlayerVehicles/PlayerBoat1" ... "PlayerVehicles/PlayerBoat9" for the nine
//     player boats (the garage stores "PlayerBoat<n>" in "PlayerVehicle");
//     their vehicle names are Skimmer, Breaker, Marlin, Riptide, Stingray,
//     Barracuda, Typhoon, Leviathan and JetSki (boat 9, the jet ski);
//   "AIVehicles/<name>" for the six AI boats:
//     Gull, Tern, Pelican, Heron, Osprey, Albatross.
// Each carries its model from the content library.
// Every boat carries a body with a box hull, its drive component (the vehicle
// controller, the jet ski controller or the AI car physics), `Statistics`,
// `ProgressTracker`; the AI boats also the AI driver `OpponentControl` (the
// race adds one to the player's boat when it drives on by itself); a player
// boat is tagged "Player".
// Player boats also carry the stunt set, a rider and the speed spray, AI
// boats a still rider (scenes/BoatStuntWiring.h).
#include <string>
#include <vector>

namespace scenes {

// The floating name tag and the racer markers (player and AI) that follow a
// racer during the race.
inline constexpr const char* kRacerNameTemplate = "RaceObjects/RacerName";
inline constexpr const char* kPlayerPointerTemplate = "RaceObjects/PlayerPointer";
inline constexpr const char* kOpponentPointerTemplate = "RaceObjects/OpponentPointer";

// Registers every race template (again after Templates::Clear; otherwise once).
void RegisterRaceTemplates();

// Template name of player boat 1..9, "PlayerBoat<n>" ("" for another number).
std::string PlayerVehicleName(int boat);
// Shown vehicle name of player boat 1..9 ("Skimmer" ...).
std::string PlayerVehicleTitle(int boat);
// Full template paths.
std::string PlayerVehiclePath(int boat);
std::vector<std::string> AiVehiclePaths();

}  // namespace scenes
