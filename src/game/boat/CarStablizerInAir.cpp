/*
 * Switches the body between a ground and an air setting in the physics step, according to
 * Airborne. Two delayed calls only set flags: StartBool lets the physics step begin, and
 * SmoothLandingBool makes OnFrame hold the higher drag until a grounded step clears it.
 */
#include "game/boat/CarStablizerInAir.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/HullContactPoint.h"
#include "platform/vehicle/HullVehicle.h"

namespace game {

using namespace engine;

CarStablizerInAir::CarStablizerInAir() {
    Bind("DelayCallBool", &CarStablizerInAir::DelayCallBool);
    Bind("DelaySmoothLandCall", &CarStablizerInAir::DelaySmoothLandCall);
}

void CarStablizerInAir::OnFirstActive() {
    Invoke("DelayCallBool", kArmDelay);
    // Unset references come from the boat's own drive component and body.
    if (auto* hull = GetComponent<platform::HullVehicle>()) {
        // The order matters: each slot takes the hull contact point with the same index, front
        // left being 0 and rear right 3.
        Ref<platform::HullContactPoint>* mine[4] = {&FrontLeftWheelObj, &FrontRightWheelObj, &RearLeftWheelObj,
                                                    &RearRightWheelObj};
        for (int i = 0; i < 4; ++i)
            if (!*mine[i]) *mine[i] = hull->contactPoints[static_cast<size_t>(i)].get();
    }
    if (!Player) Player = GetComponent<Rigidbody>();
    if (!Player) Log::Warning("CarStablizerInAir: no body on {}", objectName());
}

void CarStablizerInAir::DelayCallBool() { StartBool = true; }
void CarStablizerInAir::DelaySmoothLandCall() { SmoothLandingBool = true; }

bool CarStablizerInAir::Airborne() const {
    // One grounded point is enough to end the airborne state. With all four missing the result is
    // true, so rotation stays locked once armed.
    for (const Ref<platform::HullContactPoint>* p :
         {&FrontLeftWheelObj, &FrontRightWheelObj, &RearLeftWheelObj, &RearRightWheelObj})
        if (*p && (*p)->IsGrounded()) return false;
    return true;
}

void CarStablizerInAir::OnPhysicsStep() {
    if (!StartBool || !Player) return;
    if (!Airborne()) {
        // Written again on every grounded step, so drag or constraints set on the body from
        // elsewhere last only until the next one.
        Player->constraints = ConstraintsNone;
        Player->drag = kGroundDrag;
        SmoothLandingBool = false;
    } else {
        Player->constraints = FreezeRotation;
        Invoke("DelaySmoothLandCall", kLongJump);
    }
}

void CarStablizerInAir::OnFrame() {
    if (SmoothLandingBool && Player) Player->drag = kLandingDrag;
}

}  // namespace game
