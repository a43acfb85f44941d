#pragma once
// The rider's animation on the player's boat. `counter` is the shared rider
// state the controls write: 0 idle, 1 accelerate, 2 left, 3 right, 4 brake.
// Each physics step a requested state goes to the animator's "AnimCounter"
// and schedules "Idle_Play" 2.5 s later (one call per step), so a request
// plays for 2.5 s before the rider returns to idle. The HUD's gas and brake
// buttons request accelerate and brake when pressed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class BoatRacerAnimationController : public engine::Component {
public:
    BoatRacerAnimationController();

    static inline int counter = 0;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> RaceBtn, BrakeBtn;

    static constexpr const char* kParameter = "AnimCounter";

    void Idle_Play();
    void AccelerateForward_Play();
    void Left_Play();
    void Right_Play();
    void Brake_Play();

    void OnFirstActive() override;
    void OnPhysicsStep() override;
};

}  // namespace game
