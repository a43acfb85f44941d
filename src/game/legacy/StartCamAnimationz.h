#pragma once
// The intro camera's flight: the rig jumps to POS2 1.5 s after it first
// becomes active (or after SetPos1), then to POS3 1.5 s later. Each jump
// copies the pose's world position and rotation.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class StartCamAnimationz : public engine::Component {
public:
    StartCamAnimationz();

    engine::Ref<engine::GameObject> POS1, POS2, POS3;

    void SetPos1();
    void SetPos2();
    void SetPos3();

    void OnFirstActive() override;

private:
    void MoveTo(const engine::Ref<engine::GameObject>& pose);
};

}  // namespace game
