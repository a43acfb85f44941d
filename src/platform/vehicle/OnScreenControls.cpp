/*
 * Arranges the touch controls for the chosen steering method and copies their values into the
 * controllable vehicles. Each frame refreshes the stored mode if needed, then lays out the
 * controls, then feeds the vehicles, so the values sent match what is shown. Keyboard mode skips
 * the layout and hides the left and right buttons, but the feed still runs.
 */
#include "platform/vehicle/OnScreenControls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/TouchButton.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace platform {

using namespace engine;

namespace {
template <class C>
GameObject* ObjectOf(const Ref<C>& c) {
    // These helpers accept an empty reference: the object is then null, Shown is false and InputOf
    // gives 0.
    C* p = c.get();
    return p ? p->gameObject() : nullptr;
}
template <class C>
bool Shown(const Ref<C>& c) {
    GameObject* g = ObjectOf(c);
    return g && g->activeSelf();
}
template <class C>
void Show(const Ref<C>& c, bool on) {
    SetActive(ObjectOf(c), on);
}
float InputOf(const Ref<TouchButton>& b) {
    TouchButton* p = b.get();
    return p && p->gameObject()->activeInHierarchy() ? p->input : 0.f;
}
}  // namespace

void OnScreenControls::OnFirstActive() {
    if (GameObject* g = ObjectOf(brake)) brakeStart_ = g->transform().localPosition();
    started_ = true;
}

void OnScreenControls::OnFrame() {
    // The brake's start position must be stored before Layout can move the button, or the moved
    // position would be taken as its home.
    if (!started_) OnFirstActive();
    if (prefsSeen_ != PrefStore::changeCount()) {
        prefsSeen_ = PrefStore::changeCount();
        keyboard_ = PrefStore::GetString("Controls") == "Keyboard";
    }
    if (keyboard_) {
        Show(left, false);
        Show(right, false);
    } else {
        Layout();
    }
    Feed();
}

void OnScreenControls::Layout() {
    VehicleSettings& s = VehicleSettings::Instance();
    GameObject* brakeObj = ObjectOf(brake);
    if (s.steerByWheel) {
        // With both flags set the wheel wins, and the tilt flag is cleared in the shared settings,
        // which also stops Feed from adding tilt.
        s.steerByTilt = false;
        // The brake goes home only when the wheel is about to appear, not on each frame it is
        // shown.
        if (!Shown(steeringWheel)) {
            Show(steeringWheel, true);
            if (brakeObj) brakeObj->transform().SetLocalPosition(brakeStart_);
        }
        Show(left, false);
        Show(right, false);
    } else if (s.steerByTilt) {
        s.steerByWheel = false;
        // Tilt steering hides the left button, and the brake takes over its place.
        if (brakeObj && ObjectOf(left))
            brakeObj->transform().SetLocalPosition(ObjectOf(left)->transform().localPosition());
        Show(steeringWheel, false);
        Show(left, false);
        Show(right, false);
    } else {
        Show(steeringWheel, false);
        // This test has to come before left is shown, since a hidden left button is the sign that
        // the brake may still be displaced.
        if (!Shown(left) && brakeObj) brakeObj->transform().SetLocalPosition(brakeStart_);
        Show(left, true);
        Show(right, true);
    }
}

void OnScreenControls::Feed() {
    const VehicleSettings& s = VehicleSettings::Instance();
    SteeringWheelControl* wheel = steeringWheel.get();
    const float wheelInput = wheel && wheel->gameObject()->activeInHierarchy() ? wheel->input() : 0.f;
    const float tilt = s.steerByTilt ? tiltInput * s.tiltSensitivity : 0.f;
    for (VehicleController* v : VehicleController::All()) {
        if (!v->canControl || v->externalController) continue;
        v->throttleInput = InputOf(gas);
        v->brakeInput = InputOf(brake);
        // Left and right held equally cancel out, leaving the wheel and tilt.
        v->steerInput = InputOf(right) - InputOf(left) + wheelInput + tilt;
        v->handbrakeInput = InputOf(handbrake);
        // Boost reaches its full value once nitro is at 0.4, as 2.5 x 0.4 is 1.
        v->boostInput = std::clamp(2.5f * InputOf(nitro), 0.f, 1.f);
    }
}

}  // namespace platform
