#pragma once
// The pointing-finger hint over the nitro button: shown 10 s into the first
// level-1 race (build index 2) and then once in a level-2 race (build index
// 3); "NosTutDB" keeps how far the hint has come (0, 1, 2) and only moves on.
// Every other scene hides the finger.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class CheckNosBtn : public engine::Component {
public:
    static constexpr float kHintDelay = 10.f;
    engine::Ref<engine::GameObject> FinguiringObjj;

    CheckNosBtn();
    void DelaySetNOs();

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace game
