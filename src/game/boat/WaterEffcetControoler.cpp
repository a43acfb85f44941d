/*
 * Switches a spray object on or off from the vehicle's speed and direction, polled on a timer
 * instead of every frame. Activation looks up the controllers that are not set, hides both sprays
 * and starts the timer; deactivation cancels it. Each tick reads the stored device class to pick
 * the spray, then lets the boat and after it the jet ski decide.
 */
#include "game/boat/WaterEffcetControoler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/boat/PLayerCol.h"
#include "game/boat/SplineRampJetski.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

using namespace engine;

// The timer finds the method by this name, so it has to match the string given to InvokeRepeating.
WaterEffcetControoler::WaterEffcetControoler() { Bind("MyUpdateCALLER", &WaterEffcetControoler::MyUpdateCALLER); }

void WaterEffcetControoler::OnActivate() {
    if (!Wavo_CarControllerV3Script) Wavo_CarControllerV3Script = FindObjectOfType<platform::VehicleController>();
    if (!BikeControlScript) BikeControlScript = FindObjectOfType<platform::JetSkiController>();
    if (!Speedparticles || !LowDevices_Speedparticles)
        Log::Warning("WaterEffcetControoler on {}: a spray object is not set", objectName());
    if (GameObject* g = Speedparticles.get()) g->SetActive(false);
    if (GameObject* g = LowDevices_Speedparticles.get()) g->SetActive(false);
    InvokeRepeating("MyUpdateCALLER", 2.f, 0.5f);
}

void WaterEffcetControoler::OnDeactivate() { CancelInvoke(); }

GameObject* WaterEffcetControoler::SprayInUse() const {
    return PrefStore::GetInt(keys::LowerDvc) == 1 ? LowDevices_Speedparticles.get() : Speedparticles.get();
}

void WaterEffcetControoler::MyUpdateCALLER() {
    GameObject* spray = SprayInUse();
    auto show = [spray](bool on) {
        // Acts only on a change of state, so a tick with the same result leaves the object alone.
        if (spray && spray->activeSelf() != on) spray->SetActive(on);
    };
    if (const PLayerCol* boat = PLayerColScript.get()) {
        if (boat->WaterParticleDisableBool)
            show(false);
        else if (const platform::VehicleController* vc = Wavo_CarControllerV3Script.get())
            show(vc->speed() > kBoatSpraySpeed && vc->direction() == 1);
    }
    // Runs after the boat's block, so with both components set the jet ski's result is the one
    // that stays.
    if (const SplineRampJetski* jet = SplineRampJetskiScript.get()) {
        if (jet->WaterParticleDisableBool)
            show(false);
        else if (const platform::JetSkiController* js = BikeControlScript.get())
            show(js->speed > kJetSkiSpraySpeed && !js->backward);
    }
}

}  // namespace game
