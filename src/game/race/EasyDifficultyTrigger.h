#pragma once
// Shows the course objects of the chosen difficulty: when first active, of
// its three objects only the one of "DifficultyDb" (0 easy, 1 medium, 2 hard)
// is active; any other value leaves all three inactive.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class EasyDifficultyTrigger : public engine::Component {
public:
    engine::Ref<engine::GameObject> EasyDifficultyObj, MediumDifficultyObj, HardDifficultyObj;

    // Activates the objects for difficulty value `difficulty`.
    void Show(int difficulty);
    void OnFirstActive() override;
};

}  // namespace game
