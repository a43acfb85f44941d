// The race manager's pause-screen buttons: the control mode, sound and
// vibration toggles, and the stored settings they show when the race opens.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "game/boat/BikeController.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceSetup.h"
#include "game/state/PrefKeys.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/VehicleSettings.h"

namespace game {

using namespace engine;

// Sound: the toggle images follow the stored state; vibration images only
// for the two values the button knows.
void RaceManager::ShowStoredSoundAndVibration() {
    // Only a stored 1 means muted; any other value counts as sound on. The listener is paused here
    // as well, so the stored choice takes effect when shown and not only at the next button press.
    const bool muted = PrefStore::GetInt(keys::SoundStatus) == 1;
    SetActive(SondOffBtn, muted);
    SetActive(SondONBtn, !muted);
    AudioListener::SetPause(muted);
    const int vib = PrefStore::GetInt(keys::Vibration);
    // Any other stored value leaves both vibration images as they already are.
    if (vib == 0 || vib == 1) {
        SetActive(VibrationOffBtn, vib == 0);
        SetActive(VibrationONBtn, vib == 1);
    }
}

// Walks the four control buttons and shows the marker child on the selected one only. Buttons that
// are not set, or have no child of that name, are skipped. A null `selected` matches none of them,
// so every marker found is hidden.
void RaceManager::SelectControlButton(GameObject* selected) {
    for (const Ref<GameObject>* b : {&steering_btn, &Buttons_Btn, &Tilt_btn, &Keyboard_btn}) {
        if (!*b) continue;
        if (Transform* mark = (*b)->transform().Find(controlSelectorSprite))
            mark->gameObject()->SetActive(b->get() == selected);
    }
}

// Replays the stored mode through the same handlers the buttons use. The comparison is
// case-sensitive and must match the strings those handlers store: "steering" and "buttons" in
// lower case, "Tilt" and "Keyboard" capitalised. An empty or unknown value runs no handler and
// leaves the controls as they are.
void RaceManager::ApplyControlMode() {
    const std::string mode = PrefStore::GetString(keys::Controls);
    if (mode == "steering")
        steering_crtl_btn();
    else if (mode == "buttons")
        Buttons_crtl_btn();
    else if (mode == "Tilt")
        Tilt_crtl_btn();
    else if (mode == "Keyboard")
        Keyboard_crtl_btn();
}

namespace {

bool JetSkiSelected() { return RaceSetup::Read().JetSki(); }

// Writes the one shared settings object, so each call replaces the type and both steering flags
// together and no flag of the previous mode lingers.
void SetSteering(platform::ControllerType type, bool wheel, bool tilt) {
    platform::VehicleSettings& s = platform::VehicleSettings::Instance();
    s.controllerType = type;
    s.steerByWheel = wheel;
    s.steerByTilt = tilt;
}

}  // namespace

// A touch mode: the stored name, the highlighted button, the jet ski HUD's
// mode, or for the boats the steering options and which touch controls show
// (the pedals always do).
void RaceManager::SetTouchMode(const char* mode, const Ref<GameObject>& button, void (BikeController::*jetSkiMode)(),
                               bool wheel, bool tilt) {
    PrefStore::SetString(keys::Controls, mode);
    SelectControlButton(button.get());
    if (JetSkiSelected()) {
        // The mode arrives as a member function pointer, so one body serves all three touch modes;
        // it is called only when the jet ski HUD's controller is set.
        if (BikeControllerScript) (BikeControllerScript.get()->*jetSkiMode)();
    } else {
        // The arrows are the fallback when neither wheel nor tilt steers. The buttons mode passes
        // false, false and gets arrows; steering passes true, false and gets the wheel; tilt
        // passes false, true and is left with the pedals alone.
        const bool leftRight = !wheel && !tilt;
        SetSteering(platform::ControllerType::Mobile, wheel, tilt);
        if (Wavo_MobileButtonsScript) Wavo_MobileButtonsScript->SetEnabled(true);
        SetActive(Gas, true);
        SetActive(Brake, true);
        SetActive(steering, wheel);
        SetActive(Left, leftRight);
        SetActive(Right, leftRight);
    }
    // Written after both branches, so the mode name is saved for jet skis and boats alike.
    PrefStore::Save();
}

void RaceManager::steering_crtl_btn() {
    SetTouchMode("steering", steering_btn, &BikeController::SteeringControls, true, false);
}
void RaceManager::Buttons_crtl_btn() {
    SetTouchMode("buttons", Buttons_Btn, &BikeController::ButtonsControls, false, false);
}
void RaceManager::Tilt_crtl_btn() { SetTouchMode("Tilt", Tilt_btn, &BikeController::TiltControls, false, true); }

// Kept apart from SetTouchMode because it hides the touch controls instead of choosing among them.
// A jet ski keeps the controller type already set, while a boat switches to the keyboard type.
void RaceManager::Keyboard_crtl_btn() {
    PrefStore::SetString(keys::Controls, "Keyboard");
    SelectControlButton(Keyboard_btn.get());
    // The steering options are cleared for the jet ski too.
    SetSteering(
        JetSkiSelected() ? platform::VehicleSettings::Instance().controllerType : platform::ControllerType::Keyboard,
        false, false);
    if (JetSkiSelected()) {
        if (BikeControllerScript) BikeControllerScript->KeyboardControls();
    } else {
        // The pedals go too; SetTouchMode turns them back on when a touch mode is picked again.
        for (const Ref<GameObject>* g : {&Gas, &Brake, &steering, &Left, &Right}) SetActive(*g, false);
    }
    PrefStore::Save();
}

// The stored value means muted, so 1 turns the sound back on and 0 silences it. Images, listener
// and stored value change together; with any other value the press does nothing.
void RaceManager::SoundBtn_Click() {
    const int s = PrefStore::GetInt(keys::SoundStatus);
    if (s == 1) {
        SetActive(SondOffBtn, false);
        SetActive(SondONBtn, true);
        AudioListener::SetPause(false);
        PrefStore::SetInt(keys::SoundStatus, 0);
    } else if (s == 0) {
        SetActive(SondOffBtn, true);
        SetActive(SondONBtn, false);
        AudioListener::SetPause(true);
        PrefStore::SetInt(keys::SoundStatus, 1);
    }
}

// Here the stored value has the opposite sense to the sound's: 1 is on and 0 is off. Other values
// are left alone, as in ShowStoredSoundAndVibration.
void RaceManager::VibrationBtn_Click() {
    const int v = PrefStore::GetInt(keys::Vibration);
    if (v == 0) {
        PrefStore::SetInt(keys::Vibration, 1);
        SetActive(VibrationOffBtn, false);
        SetActive(VibrationONBtn, true);
    } else if (v == 1) {
        PrefStore::SetInt(keys::Vibration, 0);
        SetActive(VibrationOffBtn, true);
        SetActive(VibrationONBtn, false);
    }
}

}  // namespace game
