// The settings of the main menu: sound faces and music, vibration, control
// modes, and the button click sound.
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {
// A stored LowerDvc of 1 silences both the clicks and the music, whatever SoundStatus says.
bool WeakestDevice() { return PrefStore::GetInt(keys::LowerDvc) == 1; }
}  // namespace

void MainMenuTiderunnerz::PlayClickSound() {
    if (WeakestDevice() || PrefStore::GetInt(keys::SoundStatus) != 0) return;
    if (auto* source = GetComponent<ClickSoundSource>()) source->PlayOneShot(btn_click, 1.f);
}

// SoundStatus 1 means muted and any other value counts as sound on. The two faces are set as
// opposites, so one replaces the other, and the music stays off on the weakest device even while
// the sound face shows.
void MainMenuTiderunnerz::ApplySoundState() {
    if (PrefStore::GetInt(keys::SoundStatus) == 1) {
        SetActive(SondOffBtn, true);
        SetActive(SondONBtn, false);
        SetActive(BackgroundMusic, false);
    } else {
        SetActive(SondOffBtn, false);
        SetActive(SondONBtn, true);
        SetActive(BackgroundMusic, !WeakestDevice());
    }
}

// Stores 1, the muted value: this is the press on the face that shows while sound is on.
void MainMenuTiderunnerz::SoundOnButton() {
    PrefStore::SetInt(keys::SoundStatus, 1);
    ApplySoundState();
}

// Stores 0, so clicks may play again. On the weakest device BackgroundMusic is left untouched.
void MainMenuTiderunnerz::SoundOffButton() {
    PrefStore::SetInt(keys::SoundStatus, 0);
    SetActive(SondOffBtn, false);
    SetActive(SondONBtn, true);
    if (!WeakestDevice()) SetActive(BackgroundMusic, true);
}

// Flips 1 and 0 and leaves other values alone. PlayClickSound reads the stored value on each call,
// so the next click already follows it.
void MainMenuTiderunnerz::SoundBtn_Click() {
    const int s = PrefStore::GetInt(keys::SoundStatus);
    if (s == 1)
        PrefStore::SetInt(keys::SoundStatus, 0);
    else if (s == 0)
        PrefStore::SetInt(keys::SoundStatus, 1);
}

void MainMenuTiderunnerz::VibrationBtn_Click() {
    const int v = PrefStore::GetInt(keys::Vibration);
    if (v == 0)
        PrefStore::SetInt(keys::Vibration, 1);
    else if (v == 1)
        PrefStore::SetInt(keys::Vibration, 0);
}

// The match is exact, capitals included: "Tilt" marks a button, "tilt" does not.
void MainMenuTiderunnerz::MarkControlButton(const std::string& mode) {
    struct Entry {
        const char* mode;
        GameObject* button;
    };
    const Entry buttons[] = {{"steering", steering_btn.get()},
                             {"buttons", Buttons_Btn.get()},
                             {"Tilt", Tilt_btn.get()},
                             {"Keyboard", Keyboard_btn.get()}};
    bool known = false;
    // Checked before any sprite changes, so an unknown mode keeps the current marks instead of
    // resetting all four buttons to normal.
    for (const Entry& e : buttons) known = known || mode == e.mode;
    if (!known) return;
    for (const Entry& e : buttons) {
        if (!e.button) continue;
        if (auto* image = e.button->GetComponent<Image>())
            image->sprite = mode == e.mode ? controlSelectorSprite : controlNormalSprite;
    }
}

// The stored string has to equal a mode in MarkControlButton's table, because OnFirstActive passes
// it back there to restore the mark.
void MainMenuTiderunnerz::steering_crtl_btn() {
    PrefStore::SetString(keys::Controls, "steering");
    MarkControlButton("steering");
}

void MainMenuTiderunnerz::Buttons_crtl_btn() {
    PrefStore::SetString(keys::Controls, "buttons");
    MarkControlButton("buttons");
}

void MainMenuTiderunnerz::Tilt_crtl_btn() {
    PrefStore::SetString(keys::Controls, "Tilt");
    MarkControlButton("Tilt");
}

void MainMenuTiderunnerz::Keyboard_crtl_btn() {
    PrefStore::SetString(keys::Controls, "Keyboard");
    MarkControlButton("Keyboard");
}

}  // namespace game
