#pragma once
// Keeps a loose prop drifting on the water by setting its body's velocity
// each physics step: a constant sideways drift along world x, a sinusoidal
// bob, and a random spin impulse every 10 seconds. While the shared
// fast-forward flag of the drive components holds (a boat is racing past at
// speed) the prop is held still, so it neither sinks nor sails away. Far
// from the player's boat the prop is parked (PropSleep).
#include "engine/core/Component.h"
#include "game/props/PropSleep.h"

namespace engine {
class Rigidbody;
}

namespace game {

class floating_object_drifter : public engine::Component {
public:
    float verticalSpeed = 1.f;     // bob frequency factor
    float verticalDistance = 1.f;  // bob speed amplitude
    float horizontalSpeed = 1.f;   // drift scale
    float spinSpeed = 1.f;         // spin impulse scale

    float xMovement = 0.f;  // drawn when first active
    float xtorque = 0.f, ytorque = 0.f, ztorque = 0.f;
    float sine = 0.f;  // bob phase, 0..pi
    int sw = 0;        // 0 rising, 1 reset
    float timer = 0.f;

    static constexpr float kSpinPeriod = 10.f;

    void OnFirstActive() override;
    void OnPhysicsStep() override;

private:
    void Spin(engine::Rigidbody& rb) const;
    PropSleep sleep_;
};

}  // namespace game
