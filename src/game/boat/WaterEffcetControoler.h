#pragma once
// The speed spray behind the player's vehicle: every 0.5 s (from 2 s after
// activation) it shows the spray when the boat runs forward above 20 (or the
// jet ski above 5, not backing), and hides it while a stunt or a rail sets
// the stunt components' `WaterParticleDisableBool`. Devices of class 1
// ("LowerDvc" 1) get the lighter spray.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace platform {
class JetSkiController;
class VehicleController;
}  // namespace platform

namespace game {

class PLayerCol;
class SplineRampJetski;

class WaterEffcetControoler : public engine::Component {
public:
    WaterEffcetControoler();

    engine::Ref<engine::GameObject> Speedparticles, LowDevices_Speedparticles;
    engine::Ref<PLayerCol> PLayerColScript;
    engine::Ref<SplineRampJetski> SplineRampJetskiScript;
    engine::Ref<platform::VehicleController> Wavo_CarControllerV3Script;
    engine::Ref<platform::JetSkiController> BikeControlScript;

    static constexpr float kBoatSpraySpeed = 20.f;
    static constexpr float kJetSkiSpraySpeed = 5.f;

    void MyUpdateCALLER();
    // The spray object the device class picks now.
    engine::GameObject* SprayInUse() const;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace game
