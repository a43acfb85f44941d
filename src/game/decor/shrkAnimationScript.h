#pragma once
// A trigger beside the course: when the player's boat (a collider tagged
// "Player", or one on the body of the boat tagged so) enters, the shark (an
// object with its own animation) shows up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class shrkAnimationScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> Shark;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
