#pragma once
// A boat's rail hand-over with a side flip: "SplineRampIn" puts the boat on
// the volume's rail, "SplineRampOut" releases it with a push of 20, and
// "SideFlip" spins it about its up axis for 2.5 s while the chase camera
// stops turning with it; the camera gets its own damping back afterwards.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}
namespace platform {
class ChaseCamera;
class Spline;
class SplineFollower;
}  // namespace platform

namespace game {

class SplineRampInfinity : public engine::Component {
public:
    SplineRampInfinity();

    engine::Ref<platform::SplineFollower> SplineControllerScript;
    engine::Ref<platform::Spline> TreloSplineScript;
    engine::Ref<platform::ChaseCamera> Wavo_CameraScriptt;
    engine::Ref<engine::Rigidbody> Player;
    engine::Ref<engine::GameObject> PlayerObj;

    bool InAirShortBool = false;
    engine::Quaternion newRotation{1.f, 0.f, 0.f, 0.f};
    bool resetCarBool = false;
    bool Pushbool = false;

    bool onRail() const { return riding_; }
    void ClearForRespawn();

    void DelayInAirShortBoolFalses();
    void DelayResetCar();

    void OnActivate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void Push(float metresPerSecond);
    void Lock(uint32_t constraints);
    void ReleaseFromRail();
    void RestoreCamera();

    bool riding_ = false;
    // The camera's damping from before the flip, given back when it ends.
    float cameraDamping_ = 3.f;
    bool cameraHeld_ = false;
};

}  // namespace game
