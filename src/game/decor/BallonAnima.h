#pragma once
// A balloon (or any prop) shuttling for ever between two targets at `speed`
// world units per second, turning round on arrival.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class BallonAnima : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target1;
    engine::Ref<engine::GameObject> Target2;
    float speed = 1.f;
    int counter = 1;  // 1 heading for Target1, 2 for Target2

    void OnFirstActive() override;
    void OnFrame() override;
};

}  // namespace game
