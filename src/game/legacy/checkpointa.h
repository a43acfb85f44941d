#pragma once
// The player's checkpoint path: remembers the path point the boat is making
// for and puts the boat back at the point before it when it drops below
// height 0 or touches a "Border" volume. On a boat tagged "Player" the path
// is the scene's checkpoint path (LevelData.checkWaypoint).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class GameManager;

class checkpointa : public engine::Component {
public:
    engine::Ref<engine::GameObject> PathGroup;
    std::vector<engine::Ref<engine::GameObject>> path;
    int counter = 0;  // the point being approached
    engine::Ref<engine::GameObject> Target;
    float DstanceFromPoint = 1.f;
    engine::Ref<GameManager> gamemanagerScript;

    // Every active object below `group` (children and deeper, each before its
    // children), the group itself excluded.
    static std::vector<engine::Ref<engine::GameObject>> CollectPath(engine::GameObject* group);
    // Moves `boat` (position only) to the point before `counter`; false
    // before the first point is reached.
    static bool PutBack(engine::GameObject& boat, const std::vector<engine::Ref<engine::GameObject>>& path,
                        int counter);
    // Makes `counter` follow the boat along the path (the last point is never passed).
    static void Advance(const engine::GameObject& boat, const std::vector<engine::Ref<engine::GameObject>>& path,
                        float reach, int& counter, engine::Ref<engine::GameObject>& target);

    void OnFirstActive() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
