#pragma once
// The jet ski's HUD controller (one per race scene). It switches the jet
// ski's touch controls for the chosen control mode, feeds the jet ski's
// steering from the on-screen wheel or the tilt, draws the dashboard
// (speed, gear, rev needle, power-shift bar), passes the HUD buttons on to
// the jet ski and puts it back upright on request. Two seconds after the
// scene starts it looks for the jet ski ("DelaySett"); in boat races there
// is none and it stays idle, its mode operations still working.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Rigidbody;
class Text;
class Transform;
}  // namespace engine
namespace platform {
class JetSkiController;
}

namespace game {

class SteeringWheel2;

struct BikeUIClass {
    engine::Ref<engine::Image> tachometerNeedle;
    engine::Ref<engine::Image> barShiftGUI;  // filled image
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> GearText;
};

class BikeController : public engine::Component {
public:
    BikeController();

    engine::Ref<engine::Transform> target;  // the jet ski
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<platform::JetSkiController> bikeScript;
    engine::Ref<engine::Transform> BikerMan;  // the rider

    BikeUIClass BikeUI;
    int gearst = 0;
    float thisAngle = -150.f;
    float restTime = 0.f;

    engine::Ref<SteeringWheel2> SteeringWheel2Script;
    engine::Ref<engine::GameObject> ButtonsBTns, SteeringBTns, AllTouchControls, SpeedoMeterObjj;

    // Control modes (the race manager's mode buttons call these).
    void ButtonsControls();
    void SteeringControls();
    void TiltControls();
    void KeyboardControls();

    // HUD buttons.
    void BikeAccelForward(float amount);
    void BikeAccelBack(float amount);
    void BikeSteer(float amount);
    void BikeHandBrake(int value);
    void BikeShift(int value);
    void RestBike();

    void DelaySett();

    void OnFirstActive() override;
    void OnFrame() override;

private:
    bool HasTarget() const { return target && targetObject_; }
    void UpdateDashboard();
    void ShowGroups(bool buttons, bool steering);

    engine::Ref<engine::GameObject> targetObject_;
};

}  // namespace game
