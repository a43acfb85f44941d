#pragma once
// An AI boat's air time and splash. Leaving an "inAir" or "inAirShort"
// volume (the ramp lips) freezes the body's rotation with drag 0.1 and turns
// the boat level (pitch 0, its own yaw and roll) a little every physics step;
// 3.5 s after the last airborne step the boat is released again (drag 0.05,
// free rotation). At the race start the boat's water splash is switched on
// 3 s later, or removed on the weakest devices ("LowerDvc" 1).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class AIStuntControl : public engine::Component {
public:
    static constexpr float kAirDrag = 0.1f;
    static constexpr float kGroundDrag = 0.05f;
    static constexpr float kReleaseDelay = 3.5f;
    static constexpr float kSplashDelay = 3.f;

    engine::Ref<engine::Rigidbody> AIBoatRig;
    engine::Ref<engine::GameObject> AiBoatObj;
    bool InAirBool = false;
    engine::Ref<engine::GameObject> WaterSplashEffect;

    AIStuntControl();

    // Called by the race at the start.
    void AiWaterPartciles();
    // Delayed calls.
    void DelayActive();
    void DelayBoolFalses();

    void OnFirstActive() override;
    void OnPhysicsStep() override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
