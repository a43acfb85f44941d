#pragma once
// Keeps a powerboat level in the air: while none of its four hull contact
// points touches anything, the body's rotation is locked; after 2 s in the
// air its drag goes up to 1 until it lands, when drag 0.05 and free rotation
// come back. Armed 5.5 s after the scene starts.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}
namespace platform {
class HullContactPoint;
}

namespace game {

class CarStablizerInAir : public engine::Component {
public:
    static constexpr float kArmDelay = 5.5f;
    static constexpr float kLongJump = 2.f;
    static constexpr float kGroundDrag = 0.05f;
    static constexpr float kLandingDrag = 1.f;

    engine::Ref<platform::HullContactPoint> FrontLeftWheelObj, FrontRightWheelObj, RearLeftWheelObj, RearRightWheelObj;
    engine::Ref<engine::Rigidbody> Player;
    bool StartBool = false;
    bool SmoothLandingBool = false;

    CarStablizerInAir();
    void DelayCallBool();
    void DelaySmoothLandCall();
    // None of the four points touches the ground (a missing point counts as
    // not touching).
    bool Airborne() const;

    void OnFirstActive() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
};

}  // namespace game
