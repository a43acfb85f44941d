#pragma once
// A three-way drive selector over the boat HUD's pedals: forward holds the
// gas button, reverse the brake button, neutral the handbrake button, as if
// a finger stayed on it until another of the three is chosen. Each choice
// shows its indicator image and hides the other two.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace platform {
class TouchButton;
}

namespace game {

class AccelerateControl : public engine::Component {
public:
    engine::Ref<platform::TouchButton> gobgasbtn, gobgReversebtn, gobHandBrake;
    engine::Ref<engine::GameObject> FowradImageBtn, ReverseImageBtn, NeutralImageBtn;

    void Accelerator();
    void Reverse();
    void Brake();

    void OnCreate() override;

private:
    void Select(platform::TouchButton* held, engine::GameObject* shown);
};

}  // namespace game
