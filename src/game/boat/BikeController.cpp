/*
 * Links the HUD to the jet ski in the scene. DelaySett finds it and fills target and
 * targetObject_, and until both are set OnFrame does nothing. From then on each frame refreshes
 * the component references, counts down restTime, redraws the dashboard and writes the steering
 * for the wheel and tilt modes. The chosen mode lives in the preference store under
 * keys::Controls: the mode methods write it, while OnFrame and BikeSteer read it back to decide
 * who may steer.
 */
#include "game/boat/BikeController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boat/SteeringWheel2.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/JetSkiController.h"

namespace game {

using namespace engine;

// The name has to match the one OnFirstActive passes to Invoke.
BikeController::BikeController() { Bind("DelaySett", &BikeController::DelaySett); }

void BikeController::OnFirstActive() { Invoke("DelaySett", 2.f); }

void BikeController::DelaySett() {
    auto* js = World::Get().FindObjectOfType<platform::JetSkiController>();
    if (!js) {
        ReportMissingReference(*this, "BikeController", "JetSkiController", "the jet ski HUD drives nothing");
        return;
    }
    bikeScript = js;
    target = js->transform();
    // HasTarget needs this object as well as target, so the two are set together.
    targetObject_ = js->gameObject();
    myRigidbody = js->GetComponent<Rigidbody>();
    BikerMan = js->riderTransform();
}

// ------------------------------------------------------------ modes

void BikeController::ShowGroups(bool buttons, bool steering) {
    if (ButtonsBTns) ButtonsBTns->SetActive(buttons);
    if (SteeringBTns) SteeringBTns->SetActive(steering);
}

void BikeController::ButtonsControls() {
    // The mode strings are compared exactly, including case, in BikeSteer and OnFrame; change them
    // in both places.
    PrefStore::SetString(keys::Controls, "buttons");
    ShowGroups(true, false);
}

void BikeController::SteeringControls() {
    PrefStore::SetString(keys::Controls, "steering");
    ShowGroups(false, true);
}

void BikeController::TiltControls() {
    PrefStore::SetString(keys::Controls, "Tilt");
    ShowGroups(false, false);
}

void BikeController::KeyboardControls() {
    PrefStore::SetString(keys::Controls, "Keyboard");
    ShowGroups(false, false);
    // The mode can be chosen before DelaySett has run, so look for the jet ski here too.
    if (!bikeScript) bikeScript = World::Get().FindObjectOfType<platform::JetSkiController>();
    if (bikeScript) bikeScript->controlMode = platform::JetSkiControlMode::Simple;
    if (AllTouchControls) AllTouchControls->SetActive(false);
}

// ------------------------------------------------------------ HUD buttons

void BikeController::BikeAccelForward(float amount) {
    if (bikeScript) bikeScript->accelFwd = amount;
}
void BikeController::BikeAccelBack(float amount) {
    if (bikeScript) bikeScript->accelBack = amount;
}
void BikeController::BikeSteer(float amount) {
    // Only the buttons mode may steer from here; otherwise a button would compete with the wheel
    // or tilt value written in OnFrame.
    if (bikeScript && PrefStore::GetString(keys::Controls) == "buttons") bikeScript->steerAmount = amount;
}
void BikeController::BikeHandBrake(int value) {
    // Only the lowest bit counts: 1 switches on, 0 and 2 switch off.
    if (bikeScript) bikeScript->brake = (value & 1) != 0;
}
void BikeController::BikeShift(int value) {
    if (bikeScript) bikeScript->shift = (value & 1) != 0;
}

void BikeController::RestBike() {
    // At most one reset every 2 s. The exact comparison works because OnFrame clamps restTime to 0
    // and never lets it pass below.
    if (restTime != 0.f || !HasTarget()) return;
    if (myRigidbody) myRigidbody->AddForce(Vec3::up * 500000.f);
    // Keeps the heading and clears pitch and roll.
    target->SetRotation(Quat::Euler(0.f, target->eulerAngles().y, 0.f));
    restTime = 2.f;
}

// ------------------------------------------------------------ each frame

void BikeController::OnFrame() {
    if (!HasTarget()) return;
    // Fetched again through target each frame, so the pointers follow the components now on that
    // object.
    bikeScript = target->gameObject()->GetComponent<platform::JetSkiController>();
    myRigidbody = target->gameObject()->GetComponent<Rigidbody>();
    restTime = std::max(0.f, restTime - Time::deltaTime());
    UpdateDashboard();
    if (!bikeScript) return;
    const std::string mode = PrefStore::GetString(keys::Controls);
    // In any other mode steerAmount is left alone here; for "buttons" it comes from BikeSteer.
    if (mode == "steering") {
        if (SteeringWheel2Script) bikeScript->steerAmount = SteeringWheel2Script->GetClampedValue();
    } else if (mode == "Tilt") {
        bikeScript->steerAmount = Input::acceleration().x;
    }
}

void BikeController::UpdateDashboard() {
    platform::JetSkiController* js = bikeScript.get();
    if (!js) return;
    // The cast cuts off the fraction, so 42.9 shows as 42.
    if (BikeUI.speedText) BikeUI.speedText->SetText(std::to_string(static_cast<int>(js->speed)));

    gearst = js->currentGear;
    if (Text* gear = BikeUI.GearText.get()) {
        std::string text = "N";
        Color color = Color::White();
        if (js->automaticGear) {
            // An automatic gearbox shows a gear only above speed 1: gear 2 at speed 0.5 reads N,
            // at speed 10 a green 2, and gear 0 at speed 10 a red R.
            if (gearst >= 1 && js->speed > 1.f)
                text = std::to_string(gearst), color = Color::Green();
            else if (js->speed > 1.f)
                text = "R", color = Color::Red();
        } else if (!js->neutral) {
            // A manual gearbox ignores speed: N comes from the neutral flag alone, and gear 0
            // means reverse.
            if (js->currentGear != 0)
                text = std::to_string(js->currentGear), color = Color::Green();
            else
                text = "R", color = Color::Red();
        }
        gear->SetText(text);
        gear->color = color;
    }

    // 0 rpm gives -175 degrees, 3500 gives 0 and 5300 gives 90, where the needle stops for higher
    // values. It is drawn with the sign reversed.
    thisAngle = std::clamp(js->engineRpm / 20.f - 175.f, -180.f, 90.f);
    if (BikeUI.tachometerNeedle) BikeUI.tachometerNeedle->transform()->SetLocalEulerAngles({0.f, 0.f, -thisAngle});
    // The fill is a fraction, so a powerShift of 50 gives 0.5.
    if (BikeUI.barShiftGUI) BikeUI.barShiftGUI->SetFillAmount(js->powerShift / 100.f);
}

}  // namespace game
