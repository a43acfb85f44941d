#pragma once
// An AI ship's place on the checkpoint path (LevelData.checkWaypoint). A
// player boat that touches the ship's trigger is put back at the point before
// the one the ship is making for, or at its own last point when that one lies
// further back (a bump never carries the player ahead).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class AIcheckpoint : public engine::Component {
public:
    engine::Ref<engine::GameObject> PathGroup;
    std::vector<engine::Ref<engine::GameObject>> path;
    int counter = 0;
    engine::Ref<engine::GameObject> Target;
    float DstanceFromPoint = 1.f;

    void OnFirstActive() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
