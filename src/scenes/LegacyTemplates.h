#pragma once
// The classic races' ships, registered with engine::Templates:
//   "LegacyVehicles/Ship0" ... "Ship3"   the four player ships, raced: a body,
//     the vehicle controller, checkpointa, CarPositioning with its place label,
//     RotationDisco, and a side camera (tag "sidecam"); tagged "Player";
//   "LegacyShowroom/Ship0" ... "Ship3"   the same ships as models only, for
//     the classic menu's showroom;
//   "LegacyVehicles/AiShip0" ... "AiShip2"  the AI ships: the vehicle
//     controller driven by a WaypointDriver, AIcheckpoint with a bumper
//     trigger, CarPositioning; tagged "aiship".
#include <string>
#include <vector>

namespace scenes {

struct LegacyShip {
    const char* title;  // shown in the showroom
    int boat;           // handling row and model of the boat it is built on
    int price;          // in "Score"
};
const std::vector<LegacyShip>& LegacyShips();

void RegisterLegacyTemplates();
std::vector<std::string> LegacyRaceShipPaths();
std::vector<std::string> LegacyShowroomPaths();
std::string LegacyAiShipPath(int k);  // k = 0..2
inline constexpr int kLegacyAiShips = 3;

}  // namespace scenes
