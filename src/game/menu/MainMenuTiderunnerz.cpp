// The main menu's start, its per-frame key checks, and the moves between the
// main panel, the race-flow panels, the garage, the options and the social
// panel.
#include "game/menu/MainMenuTiderunnerz.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/RaceSetup.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"
#include "game/state/StoredAmount.h"

namespace game {

using namespace engine;

// Invoke and InvokeRepeating in OnFirstActive name these methods by string, so each name bound
// here must match the one used there.
MainMenuTiderunnerz::MainMenuTiderunnerz() {
    Bind("FalseStartLoading", &MainMenuTiderunnerz::FalseStartLoading);
    Bind("MyUpdateCaller", &MainMenuTiderunnerz::MyUpdateCaller);
}

// Brings the menu from stored preferences to its opening state: services and boat first, then
// panels, sound and controls, and the repeating showcase call last. LoadingPanel is not hidden
// here but by the delayed FalseStartLoading.
void MainMenuTiderunnerz::OnFirstActive() {
    Time::SetTimeScale(1.f);
    ActivityIndicator::Stop();
    ReportWiring();

    if (BtnClickSounds) BtnClickSounds->SetEnabled(PrefStore::GetInt(keys::LowerDvc) != 1);

    // Both services are optional. They are looked up once here, an absence is logged, and OnFrame
    // tests the reference before it asks for a banner.
    AdCallerScriptComboObj = FindObjectOfType<MenuBannerAds>(true);
    rectAngleBannerAdScript = FindObjectOfType<MenuRectangleBanner>(true);
    if (!AdCallerScriptComboObj) Log::Info("menu: no advert manager in the scene; its banner calls are skipped");
    if (!rectAngleBannerAdScript) Log::Info("menu: no rectangle banner in the scene; its calls are skipped");

    RefreshCash();
    // The counter takes the stored boat before BoatSelectionMethod first runs; otherwise that call
    // would start from whatever BoatSelCounter held, 1 by default.
    StoredBoatToCounter();
    BoatSelectionMethod();

    if (Device::platform() == Platform::IPhone) Log::Info("game centre: authenticating the local player");

    // Next is used up here: a stored 1 goes back to 0, and other values stay as they are.
    const int next = PrefStore::GetInt(keys::Next);
    ShowRaceFlowPanel(MenuPanel);
    SetActive(BoatSelectionPanel, false);
    SetActive(OptionPanel, false);
    if (next == 1) PrefStore::SetInt(keys::Next, 0);

    LevelLoadCounter = 0;
    RefreshCounters();
    // FalseStartLoading takes the loading panel away after a delay of 3, while the rest of this
    // method has already set up the menu behind it.
    Invoke("FalseStartLoading", 3.f);

    // The name prompt comes up at each start for as long as SetPlayerName is 0.
    SetActive(PlayerNamePanel, PrefStore::GetInt(keys::SetPlayerName) == 0);

    ApplySoundState();

    // Steering becomes the default once. The flag stored with it keeps later starts from
    // overwriting the player's own choice, and the block has to come before MarkControlButton,
    // which reads the stored mode.
    if (PrefStore::GetInt(keys::SetControlFirstTime) == 0) {
        PrefStore::SetString(keys::Controls, "steering");
        PrefStore::SetInt(keys::SetControlFirstTime, 1);
    }
    MarkControlButton(PrefStore::GetString(keys::Controls));

    SetBoatMaterialsInStart();
    // The first call comes after 0.2 and the next ones 0.1 apart, so a changed BoatSelCounter
    // reaches BoatSelectionMethod without its changer calling it. OnDeactivate ends the
    // repetition.
    InvokeRepeating("MyUpdateCaller", 0.2f, 0.1f);
}

// Pairs each scene reference with its name as text and hands the list to ReportUnwired. The list
// is kept by hand, so a new reference in the header is covered only once it is added here.
void MainMenuTiderunnerz::ReportWiring() const {
    std::vector<Wire> wires = {Wire::Of("CashText", CashText),
                               Wire::Of("MenuPanel", MenuPanel),
                               Wire::Of("RaceModesPanel", RaceModesPanel),
                               Wire::Of("RaceRulesPanel", RaceRulesPanel),
                               Wire::Of("RaceDifficultyPanel", RaceDifficultyPanel),
                               Wire::Of("EasyRaceSelectionPanel", EasyRaceSelectionPanel),
                               Wire::Of("MediumRaceSelectionPanel", MediumRaceSelectionPanel),
                               Wire::Of("HardRaceSelectionPanel", HardRaceSelectionPanel),
                               Wire::Of("BoatSelectionPanel", BoatSelectionPanel),
                               Wire::Of("PlayerNamePanel", PlayerNamePanel),
                               Wire::Of("OptionPanel", OptionPanel),
                               Wire::Of("LoadingPanel", LoadingPanel),
                               Wire::Of("AchievemntPanel", AchievemntPanel),
                               Wire::Of("SocialPanel", SocialPanel),
                               Wire::Of("QuitPanel", QuitPanel),
                               Wire::Of("LapText", LapText),
                               Wire::Of("AiRacerText", AiRacerText),
                               Wire::Of("NotEnoughCash", NotEnoughCash),
                               Wire::Of("MenuCamera", MenuCamera),
                               Wire::Of("BoatSelectionCamera", BoatSelectionCamera),
                               Wire::Of("EnterPlyerName", EnterPlyerName),
                               Wire::Of("ProfessionalAchiveLock", ProfessionalAchiveLock),
                               Wire::Of("ExpertAchiveLock", ExpertAchiveLock),
                               Wire::Of("LegendaryAchiveLock", LegendaryAchiveLock),
                               Wire::Of("ProfessionalAchiveUnLock", ProfessionalAchiveUnLock),
                               Wire::Of("ExpertAchiveUnLock", ExpertAchiveUnLock),
                               Wire::Of("LegendaryAchiveUnLock", LegendaryAchiveUnLock),
                               Wire::Of("coinsPanel", coinsPanel),
                               Wire::Of("coinsPanelDummy", coinsPanelDummy),
                               Wire::Of("coinsPanelDummy2", coinsPanelDummy2),
                               Wire::Of("BoatSelectBtn", BoatSelectBtn),
                               Wire::Of("BoatBuyBtn", BoatBuyBtn),
                               Wire::Of("BoatModifyBtn", BoatModifyBtn),
                               Wire::Of("BoatNextBtn", BoatNextBtn),
                               Wire::Of("BoatPreviousBtn", BoatPreviousBtn),
                               Wire::Of("SpeederBoat1Materials", SpeederBoat1Materials),
                               Wire::Of("RocketBoat2Materials", RocketBoat2Materials),
                               Wire::Of("RacerBoat3Materials", RacerBoat3Materials),
                               Wire::Of("NewBoat1Materials", NewBoat1Materials),
                               Wire::Of("NewBoat2Materials", NewBoat2Materials),
                               Wire::Of("NewBoat3Materials", NewBoat3Materials),
                               Wire::Of("NewBoat4Materials", NewBoat4Materials),
                               Wire::Of("NewBoat5Materials", NewBoat5Materials),
                               Wire::Of("JetskiBoat9Materials", JetskiBoat9Materials),
                               Wire::Of("SondOffBtn", SondOffBtn),
                               Wire::Of("SondONBtn", SondONBtn),
                               Wire::Of("BackgroundMusic", BackgroundMusic),
                               Wire::Of("BtnClickSounds", BtnClickSounds),
                               Wire::Of("steering_btn", steering_btn),
                               Wire::Of("Buttons_Btn", Buttons_Btn),
                               Wire::Of("Tilt_btn", Tilt_btn),
                               Wire::Of("Keyboard_btn", Keyboard_btn)};
    // The numbered parts go through the boat accessors. Boat 1 has no price label, so the loop
    // adds 9 models, 9 swatch groups, 9 resource names and 8 labels.
    for (int b = 1; b <= 9; ++b) {
        const std::string n = std::to_string(b);
        wires.push_back(Wire::Of("Boat_" + n, BoatModel(b)));
        wires.push_back(Wire::Of("BoatCustomizeBtns_" + n, BoatSwatchGroup(b)));
        wires.push_back(Wire::Of("ResourceName" + n, ResourceNameOf(b)));
        if (b >= 2) wires.push_back(Wire::Of("Boat" + n + "PriceText", BoatPriceLabel(b)));
    }
    ReportUnwired(*this, "MainMenuTiderunnerz", wires);
}

void MainMenuTiderunnerz::OnFrame() {
    const bool keyboardSeen =
        Input::GetKey(Key::A) || Input::GetKey(Key::W) || Input::GetKey(Key::Space) || Input::GetKey(Key::KeypadEnter);
    // The first A, W, Space or keypad Enter reveals the keyboard control button. The stored flag
    // then keeps this branch from running again, and the preference is read only while one of the
    // keys is down.
    if (keyboardSeen && PrefStore::GetInt(keys::OnceTimeSeta) == 0) {
        SetActive(Keyboard_btn, true);
        PrefStore::SetInt(keys::OnceTimeSeta, 1);
    }
    // Escape only raises the quit dialog over the current panel; no other panel is hidden.
    if (Input::GetKey(Key::Escape)) {
        SetActive(QuitPanel, true);
        if (AdCallerScriptComboObj) AdCallerScriptComboObj->ShowBanner();
    }
}

// Drops the calls scheduled in OnFirstActive, so the showcase is no longer refreshed while the
// menu is inactive.
void MainMenuTiderunnerz::OnDeactivate() { CancelInvoke(); }

void MainMenuTiderunnerz::FalseStartLoading() {
    SetActive(LoadingPanel, false);
    ActivityIndicator::Stop();
}

void MainMenuTiderunnerz::MyUpdateCaller() { BoatSelectionMethod(); }

// --- Shared by the screens ---------------------------------------------------

void MainMenuTiderunnerz::ShowRaceFlowPanel(const Ref<GameObject>& shown) {
    // The panel to show is skipped rather than switched off and on again, so one that is already
    // open stays active throughout. Panels outside these seven, such as OptionPanel and
    // BoatSelectionPanel, must be switched by the caller.
    for (const Ref<GameObject>* p : {&MenuPanel, &RaceModesPanel, &RaceRulesPanel, &RaceDifficultyPanel,
                                     &EasyRaceSelectionPanel, &MediumRaceSelectionPanel, &HardRaceSelectionPanel})
        if (!(*p == shown)) SetActive(*p, false);
    SetActive(shown, true);
}

// An empty reference matches no panel that is set, so all of those are hidden. This relies on
// SetActive accepting an empty reference.
void MainMenuTiderunnerz::HideRaceFlowPanels() { ShowRaceFlowPanel(nullptr); }

void MainMenuTiderunnerz::RefreshCash() {
    if (CashText) CashText->SetText(std::to_string(PrefStore::GetInt(keys::CashDB)));
}

// Replaces the browsed boat with the one from the stored race setup, so a selection that was never
// stored is lost.
void MainMenuTiderunnerz::StoredBoatToCounter() { BoatSelCounter = RaceSetup::Read().MenuBoat(); }

// --- Moving between panels ---------------------------------------------------

void MainMenuTiderunnerz::Play_Click() { ShowRaceFlowPanel(RaceModesPanel); }

// Reloads the stored boat so the showcase does not open on one left over from browsing, then swaps
// the menu camera for the showcase camera.
void MainMenuTiderunnerz::Garage_Click() {
    StoredBoatToCounter();
    HideRaceFlowPanels();
    SetActive(BoatSelectionPanel, true);
    SetActive(MenuCamera, false);
    SetActive(BoatSelectionCamera, true);
}

// Forgets a boat that was only looked at: with the counter at 5 and MenuBoat() giving 2, it
// returns to 2, and the next MyUpdateCaller passes that on.
void MainMenuTiderunnerz::Garage_Back_Click() { StoredBoatToCounter(); }

// OptionPanel is not a race-flow panel, so it needs its own switch here and in OptionBack_Click.
void MainMenuTiderunnerz::Option_Click() {
    HideRaceFlowPanels();
    SetActive(OptionPanel, true);
}

void MainMenuTiderunnerz::OptionBack_Click() {
    ShowRaceFlowPanel(MenuPanel);
    SetActive(OptionPanel, false);
}

// The social panel opens on top of the current panel, which stays active, so going back only has
// to hide it.
void MainMenuTiderunnerz::Social_Btn_Click() { SetActive(SocialPanel, true); }
void MainMenuTiderunnerz::Social_Btn_Back_Click() { SetActive(SocialPanel, false); }

}  // namespace game
