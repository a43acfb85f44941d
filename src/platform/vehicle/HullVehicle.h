#pragma once
// What the boat drive components have in common: the body, the handling row,
// the four hull contact points and the shared hull model. The powerboat
// controller, the AI car physics and the jet ski controller derive from it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/vehicle/BoatHandling.h"
#include "platform/vehicle/HullContactPoint.h"
#include "platform/vehicle/HullModel.h"

namespace engine {
class Rigidbody;
}

namespace platform {

class HullVehicle : public engine::Component {
public:
    enum ContactIndex { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };

    // The four contact points. Left empty, they are created at creation as
    // children "FrontLeftContact", "FrontRightContact", "RearLeftContact",
    // "RearRightContact" at the handling's hull size.
    std::array<engine::Ref<HullContactPoint>, 4> contactPoints;

    const BoatHandling& handling() const { return *handling_; }
    engine::Rigidbody* body() const;
    // Whether contact point i (ContactIndex) touches water or a ramp.
    bool IsGrounded(int i) const;
    int groundedCount() const;
    const HullModel& hull() const { return hull_; }

    void OnCreate() override;

protected:
    explicit HullVehicle(const BoatHandling& h) : handling_(&h) {}
    // Takes another handling row; contact points this component created move
    // to the new hull size.
    void SetHandling(const BoatHandling& h);
    // One hull step with these inputs and drive figures; false without a body.
    bool StepHull(const HullInput& input, const HullDrive& drive);

private:
    const BoatHandling* handling_;
    HullModel hull_;
    std::array<bool, 4> created_{};  // points laid out by this component
};

}  // namespace platform
