#pragma once
// The configuration of a classic race scene, set by the scene: the AI ships,
// their routes, the spawn poses and the checkpoint path. No behaviour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace platform {
class VehicleController;
}

namespace game {

class LevelData : public engine::Component {
public:
    int TotalAiShips = 0;
    // The AI ships' routes: each object's children are the points of one route, in order.
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    std::vector<engine::Ref<engine::GameObject>> SpawnPoint;
    // Parent of the checkpoint path points (children and deeper, in hierarchy order).
    engine::Ref<engine::GameObject> checkWaypoint;
    // The ships released at the go signal.
    std::vector<engine::Ref<platform::VehicleController>> Shipscontrol;
};

}  // namespace game
