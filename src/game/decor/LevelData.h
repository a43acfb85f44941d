#pragma once
// A level's racing data carried as values: AI ship count, the AI waypoint
// containers, spawn points, the waypoint check and the ships' vehicle
// controllers (read by nothing in the game).
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace platform {
class VehicleController;
}

namespace game {

struct LevelData {
    int TotalAiShips = 0;
    std::vector<engine::Ref<engine::GameObject>> waypoints;  // AI waypoint containers
    std::vector<engine::Ref<engine::GameObject>> SpawnPoint;
    engine::Ref<engine::GameObject> checkWaypoint;
    std::vector<engine::Ref<platform::VehicleController>> Shipscontrol;
};

}  // namespace game
