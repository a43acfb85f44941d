// The settings panel: sound and vibration, the four control modes and the
// language flags.
#include "scenes/menu/MenuScene.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Content.h"
#include "game/menu/LanguageManager.h"
#include "game/state/PrefKeys.h"

namespace scenes::menu_scene {

using namespace engine;

// Builds the hidden settings panel from top to bottom: sound and vibration, control modes,
// language flags, back button. Clicks go to the menu controller through handlers made by s.Call,
// except the flags, which call a LanguageManager created here. References to the sound and control
// buttons are stored in the controller. s.m and s.canvas must be set beforehand, since the
// handlers capture the controller pointer as it is now.
void BuildOptions(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.TitledPanel("OptionPanel", "settings");
    m.OptionPanel = p;
    s.ui.Label("SoundLabel", p, "sound", kCenter, {-420.f, 170.f}, {260.f, 50.f}, 30.f);
    // The on and off buttons share one place, size and sprite; only the grey tint marks the off
    // one. Neither is hidden here, so the two stored references are what a caller needs to show
    // one at a time.
    m.SondONBtn = s.Btn("SondONBtn", p, "", kCenter, {-240.f, 170.f}, {80.f, 80.f},
                        s.Call([](auto& c) { c.SoundOnButton(); }), "sound")
                      ->gameObject();
    m.SondOffBtn = s.Btn("SondOffBtn", p, "", kCenter, {-240.f, 170.f}, {80.f, 80.f},
                         s.Call([](auto& c) { c.SoundOffButton(); }), "sound", Color(0.4f, 0.4f, 0.4f, 1.f))
                       ->gameObject();
    s.ui.Label("VibrationLabel", p, "vibration", kCenter, {90.f, 170.f}, {260.f, 50.f}, 30.f);
    s.Btn("VibrationButton", p, "", kCenter, {270.f, 170.f}, {80.f, 80.f},
          s.Call([](auto& c) { c.VibrationBtn_Click(); }), "vibration");

    s.ui.Label("ControlsLabel", p, "controls", kCenter, {0.f, 85.f}, {600.f, 50.f}, 30.f, Style::kAccent);
    // All four mode buttons below are built with "panel", the normal sprite, so none looks
    // selected yet.
    m.controlSelectorSprite = "button";
    m.controlNormalSprite = "panel";
    // Centres are 250 apart and buttons 230 wide, which leaves gaps of 20.
    const Vector2 size{230.f, 64.f};
    m.steering_btn = s.Btn("steering_btn", p, "steering", kCenter, {-375.f, 25.f}, size,
                           s.Call([](auto& c) { c.steering_crtl_btn(); }), "panel")
                         ->gameObject();
    m.Buttons_Btn = s.Btn("Buttons_Btn", p, "buttons", kCenter, {-125.f, 25.f}, size,
                          s.Call([](auto& c) { c.Buttons_crtl_btn(); }), "panel")
                        ->gameObject();
    m.Tilt_btn =
        s.Btn("Tilt_btn", p, "tilt", kCenter, {125.f, 25.f}, size, s.Call([](auto& c) { c.Tilt_crtl_btn(); }), "panel")
            ->gameObject();
    m.Keyboard_btn = s.Btn("Keyboard_btn", p, "keyboard", kCenter, {375.f, 25.f}, size,
                           s.Call([](auto& c) { c.Keyboard_crtl_btn(); }), "panel")
                         ->gameObject();
    // Read once during the build: a later change of the stored value does not show or hide the
    // button by itself.
    m.Keyboard_btn->SetActive(PrefStore::GetInt(game::keys::OnceTimeSeta) == 1);

    s.ui.Label("LanguageLabel", p, "language", kCenter, {0.f, -65.f}, {600.f, 50.f}, 30.f, Style::kAccent);
    // The manager sits on its own object outside the panel, so hiding the panel does not
    // deactivate it.
    auto* languages = World::Get().CreateObject("Languages")->AddComponent<game::LanguageManager>();
    GameObject* flags = s.ui.Node("Flags", p, kCenter, {0.f, -150.f}, {1000.f, 100.f});
    const std::vector<std::string>& flagNames = Content::FlagNames();
    // Centres run from -420 in steps of 120 to 420 for i = 7, so the row is symmetric. With fewer
    // than eight flag names the remaining buttons fall back to the "white" sprite.
    for (int i = 0; i < 8; ++i) {
        Button* flag = s.ui.MakeButton(
            "Flag" + std::to_string(i), flags, "", kCenter, {-420.f + 120.f * static_cast<float>(i), 0.f}, {96.f, 64.f},
            languages, [languages, i] { languages->SelectLanguage(i); },
            i < static_cast<int>(flagNames.size()) ? flagNames[static_cast<size_t>(i)] : "white", Color::White());
        // Pushed in loop order, so countryflag[i] is the image of the button that calls
        // SelectLanguage(i).
        languages->countryflag.push_back(flag->gameObject()->GetComponent<Image>());
    }
    // Starts on flag 0 and is 8 units larger than a flag on each side.
    languages->selectorSprite = s.ui.Icon("LanguageSelector", flags, "white", kCenter, {-420.f, 0.f}, {112.f, 80.f},
                                          Color(1.f, 0.85f, 0.2f, 0.45f));
    languages->selectorSprite->preserveAspect = false;
    s.Back(p, s.Call([](auto& c) {
        c.OptionBack_Click();
        c.CoinsPanelPositionManager(0);
    }));
    p->SetActive(false);
}

}  // namespace scenes::menu_scene
