// Panel flow, race setup, level loading, name prompt, achievements, exit,
// free cash and the cash panel placements of the main menu.
#include "game/menu/MainMenuTiderunnerz.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoredAmount.h"

namespace game {

using namespace engine;

namespace {
void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

MainMenuTiderunnerz::MainMenuTiderunnerz() {
    Bind("FalseStartLoading", &MainMenuTiderunnerz::FalseStartLoading);
    Bind("MyUpdateCaller", &MainMenuTiderunnerz::MyUpdateCaller);
}

void MainMenuTiderunnerz::OnFirstActive() {
    Time::SetTimeScale(1.f);
    ActivityIndicator::Stop();

    if (BtnClickSounds) BtnClickSounds->SetEnabled(PrefStore::GetInt(keys::LowerDvc) != 1);

    AdCallerScriptComboObj = FindObjectOfType<MenuBannerAds>(true);
    rectAngleBannerAdScript = FindObjectOfType<MenuRectangleBanner>(true);

    RefreshCash();
    StoredBoatToCounter();
    BoatSelectionMethod();

    if (Device::platform() == Platform::IPhone) Log::Info("game centre: authenticating the local player");

    const int next = PrefStore::GetInt(keys::Next);
    ShowRaceFlowPanel(MenuPanel.get());
    SetActive(BoatSelectionPanel.get(), false);
    SetActive(OptionPanel.get(), false);
    if (next == 1) PrefStore::SetInt(keys::Next, 0);

    LevelLoadCounter = 0;
    RefreshCounters();
    Invoke("FalseStartLoading", 3.f);

    SetActive(PlayerNamePanel.get(), PrefStore::GetInt(keys::SetPlayerName) == 0);

    ApplySoundState();

    if (PrefStore::GetInt(keys::SetControlFirstTime) == 0) {
        PrefStore::SetString(keys::Controls, "steering");
        PrefStore::SetInt(keys::SetControlFirstTime, 1);
    }
    MarkControlButton(PrefStore::GetString(keys::Controls));

    SetBoatMaterialsInStart();
    InvokeRepeating("MyUpdateCaller", 0.2f, 0.1f);
}

void MainMenuTiderunnerz::OnFrame() {
    const bool keyboardSeen =
        Input::GetKey(Key::A) || Input::GetKey(Key::W) || Input::GetKey(Key::Space) || Input::GetKey(Key::KeypadEnter);
    if (keyboardSeen && PrefStore::GetInt(keys::OnceTimeSeta) == 0) {
        SetActive(Keyboard_btn.get(), true);
        PrefStore::SetInt(keys::OnceTimeSeta, 1);
    }
    if (Input::GetKey(Key::Escape)) {
        SetActive(QuitPanel.get(), true);
        if (AdCallerScriptComboObj) AdCallerScriptComboObj->ShowBanner();
    }
}

void MainMenuTiderunnerz::OnDeactivate() { CancelInvoke(); }

// --- Race flow ---------------------------------------------------------------

void MainMenuTiderunnerz::ShowRaceFlowPanel(GameObject* shown) {
    for (GameObject* p : {MenuPanel.get(), RaceModesPanel.get(), RaceRulesPanel.get(), RaceDifficultyPanel.get(),
                          EasyRaceSelectionPanel.get(), MediumRaceSelectionPanel.get(), HardRaceSelectionPanel.get()})
        if (p && p != shown) p->SetActive(false);
    SetActive(shown, true);
}

void MainMenuTiderunnerz::HideRaceFlowPanels() { ShowRaceFlowPanel(nullptr); }

void MainMenuTiderunnerz::RefreshCounters() {
    if (LapText) LapText->SetText(std::to_string(LapCounter));
    if (AiRacerText) AiRacerText->SetText(std::to_string(AIRacerCounter));
}

void MainMenuTiderunnerz::RefreshCash() {
    if (CashText) CashText->SetText(std::to_string(PrefStore::GetInt(keys::CashDB)));
}

void MainMenuTiderunnerz::StoredBoatToCounter() {
    const int stored = PrefStore::GetInt(keys::SelectedBoat);
    BoatSelCounter = stored == 0 ? 1 : stored;
}

void MainMenuTiderunnerz::Play_Click() { ShowRaceFlowPanel(RaceModesPanel.get()); }

void MainMenuTiderunnerz::CircuitRace_Click() {
    ShowRaceFlowPanel(RaceRulesPanel.get());
    PrefStore::SetInt(keys::RaceTypeDb, 0);
}

void MainMenuTiderunnerz::CheckPointRace_Click() {
    ShowRaceFlowPanel(RaceRulesPanel.get());
    PrefStore::SetInt(keys::RaceTypeDb, 1);
}

void MainMenuTiderunnerz::LapKockoutRace_Click() {
    ShowRaceFlowPanel(RaceRulesPanel.get());
    PrefStore::SetInt(keys::RaceTypeDb, 2);
}

void MainMenuTiderunnerz::RaceTypeBack_Click() {
    ShowRaceFlowPanel(MenuPanel.get());
    PrefStore::SetInt(keys::RaceTypeDb, 0);
}

void MainMenuTiderunnerz::LapPlus_Click() {
    if (LapCounter < 5) ++LapCounter;
    RefreshCounters();
}

void MainMenuTiderunnerz::LapMinus_Click() {
    if (LapCounter > 2) --LapCounter;
    RefreshCounters();
}

void MainMenuTiderunnerz::AiRacerPlus_Click() {
    if (AIRacerCounter < 5) ++AIRacerCounter;
    RefreshCounters();
}

void MainMenuTiderunnerz::AiRacerMinus_Click() {
    if (AIRacerCounter > 3) --AIRacerCounter;
    RefreshCounters();
}

void MainMenuTiderunnerz::RaceRulesNext_Click() {
    ShowRaceFlowPanel(RaceDifficultyPanel.get());
    RefreshCounters();
    PrefStore::SetInt(keys::LapNoDb, LapCounter);
    PrefStore::SetInt(keys::AiRacerNoDb, AIRacerCounter);
}

void MainMenuTiderunnerz::RaceRulesBack_Click() {
    ShowRaceFlowPanel(RaceModesPanel.get());
    RefreshCounters();
}

void MainMenuTiderunnerz::EasyDifficulty_Click() {
    ShowRaceFlowPanel(EasyRaceSelectionPanel.get());
    DifficultyCounter = 1;
    PrefStore::SetInt(keys::DifficultyDb, 0);
}

void MainMenuTiderunnerz::MediumDifficulty_Click() {
    ShowRaceFlowPanel(MediumRaceSelectionPanel.get());
    DifficultyCounter = 2;
    PrefStore::SetInt(keys::DifficultyDb, 1);
}

void MainMenuTiderunnerz::HardDifficulty_Click() {
    ShowRaceFlowPanel(HardRaceSelectionPanel.get());
    DifficultyCounter = 3;
    PrefStore::SetInt(keys::DifficultyDb, 2);
}

void MainMenuTiderunnerz::RaceDifficultyBack_Click() {
    ShowRaceFlowPanel(RaceRulesPanel.get());
    DifficultyCounter = 0;
    PrefStore::SetInt(keys::DifficultyDb, 0);
}

void MainMenuTiderunnerz::CircuitRaceBack_Click() {
    ShowRaceFlowPanel(RaceDifficultyPanel.get());
    PrefStore::SetInt(keys::DifficultyDb, 0);
}

// --- Other panels ------------------------------------------------------------

void MainMenuTiderunnerz::Garage_Click() {
    StoredBoatToCounter();
    HideRaceFlowPanels();
    SetActive(BoatSelectionPanel.get(), true);
    SetActive(MenuCamera.get(), false);
    SetActive(BoatSelectionCamera.get(), true);
}

void MainMenuTiderunnerz::Garage_Back_Click() { StoredBoatToCounter(); }

void MainMenuTiderunnerz::Option_Click() {
    HideRaceFlowPanels();
    SetActive(OptionPanel.get(), true);
}

void MainMenuTiderunnerz::OptionBack_Click() {
    ShowRaceFlowPanel(MenuPanel.get());
    SetActive(OptionPanel.get(), false);
}

void MainMenuTiderunnerz::ShowAchivementBtn_Click() {
    SetActive(AchievemntPanel.get(), true);
    HideRaceFlowPanels();
    SetActive(OptionPanel.get(), false);
    CheckAchievement(keys::EUnlockedLevel, ProfessionalAchiveLock.get(), ProfessionalAchiveUnLock.get(), 10000, 1);
    CheckAchievement(keys::MUnlockedLevel, ExpertAchiveLock.get(), ExpertAchiveUnLock.get(), 20000, 2);
    CheckAchievement(keys::HUnlockedLevel, LegendaryAchiveLock.get(), LegendaryAchiveUnLock.get(), 30000, 3);
}

bool MainMenuTiderunnerz::CheckAchievement(const char* prefix, GameObject* lock, GameObject* unlock, int bonus,
                                           int index) {
    for (int level = 2; level <= 12; ++level)
        if (PrefStore::GetInt(keys::Key(prefix, level)) != 1) return false;
    SetActive(lock, false);
    SetActive(unlock, true);
    const std::string paid = keys::Key(keys::AchiveDB, index);
    if (PrefStore::GetInt(paid) == 0) {
        StoredAmount::Add(keys::CashDB, bonus);
        RefreshCash();
        PrefStore::SetInt(paid, 1);
    }
    return true;
}

void MainMenuTiderunnerz::AchivementBackBtn_Click() {
    ShowRaceFlowPanel(MenuPanel.get());
    SetActive(OptionPanel.get(), false);
    SetActive(AchievemntPanel.get(), false);
}

void MainMenuTiderunnerz::Social_Btn_Click() { SetActive(SocialPanel.get(), true); }
void MainMenuTiderunnerz::Social_Btn_Back_Click() { SetActive(SocialPanel.get(), false); }

void MainMenuTiderunnerz::StartBtn_Click() {
    std::string name = EnterPlyerName ? EnterPlyerName->text() : std::string();
    if (name.empty()) name = "Player";
    PrefStore::SetString(keys::PlayerName, name);
    SetActive(PlayerNamePanel.get(), false);
    PrefStore::SetInt(keys::SetPlayerName, 1);
}

// --- Levels --------------------------------------------------------------------

void MainMenuTiderunnerz::LevelClick(int level) {
    if (level < 1 || level > 12) return;
    if (level >= 2) {
        const char* prefix = DifficultyCounter == 1   ? keys::EUnlockedLevel
                             : DifficultyCounter == 2 ? keys::MUnlockedLevel
                             : DifficultyCounter == 3 ? keys::HUnlockedLevel
                                                      : nullptr;
        if (!prefix || PrefStore::GetInt(keys::Key(prefix, level)) != 1) return;
    }
    LevelLoadCounter = level + 1;
    SetActive(LoadingPanel.get(), true);
    StartRoutine(Load());
    StartRoutine(LoadNewScene());
}

Routine MainMenuTiderunnerz::Load() {
    ActivityIndicator::SetStyle(static_cast<int>(ActivityIndicator::Style::Small));
    co_await Wait::Seconds(0.f);
    ActivityIndicator::Start();
}

Routine MainMenuTiderunnerz::LoadNewScene() {
    if (rectAngleBannerAdScript) rectAngleBannerAdScript->ShowRectBanner();
    co_await Wait::Seconds(3.f);
    loading_ = SceneManager::LoadSceneAsync(LevelLoadCounter);
    if (!loading_) co_return;
    co_await Wait::Until([this] { return loading_->isDone; });
}

void MainMenuTiderunnerz::Level_1_Click() { LevelClick(1); }
void MainMenuTiderunnerz::Level_2_Click() { LevelClick(2); }
void MainMenuTiderunnerz::Level_3_Click() { LevelClick(3); }
void MainMenuTiderunnerz::Level_4_Click() { LevelClick(4); }
void MainMenuTiderunnerz::Level_5_Click() { LevelClick(5); }
void MainMenuTiderunnerz::Level_6_Click() { LevelClick(6); }
void MainMenuTiderunnerz::Level_7_Click() { LevelClick(7); }
void MainMenuTiderunnerz::Level_8_Click() { LevelClick(8); }
void MainMenuTiderunnerz::Level_9_Click() { LevelClick(9); }
void MainMenuTiderunnerz::Level_10_Click() { LevelClick(10); }
void MainMenuTiderunnerz::Level_11_Click() { LevelClick(11); }
void MainMenuTiderunnerz::Level_12_Click() { LevelClick(12); }

void MainMenuTiderunnerz::FalseStartLoading() {
    SetActive(LoadingPanel.get(), false);
    ActivityIndicator::Stop();
}

void MainMenuTiderunnerz::MyUpdateCaller() { BoatSelectionMethod(); }

// --- Exit, free cash, cash panel, social -------------------------------------

void MainMenuTiderunnerz::ExitBtnClick() {
    if (AdCallerScriptComboObj) AdCallerScriptComboObj->ShowBanner();
}

void MainMenuTiderunnerz::ExitNoClick() {
    if (AdCallerScriptComboObj) AdCallerScriptComboObj->HideBanner();
}

void MainMenuTiderunnerz::ExitYesClick() {
    // Android ends the process through its runtime (System.exit(0)); our shell
    // closes the same way everywhere once the frame is over.
    if (Device::platform() == Platform::Android) Log::Info("menu: java.lang.System.exit(0)");
    Application::Quit();
}

void MainMenuTiderunnerz::FreeCashBtn_Click(int index) {
    PrefStore::SetInt(keys::RewardAdCallDB, 1);
    if (index == 1) PrefStore::SetInt(keys::RewardInCoinStore, 1);
    if (index == 0) PrefStore::SetInt(keys::GeneralReward, 1);
}

void MainMenuTiderunnerz::TakePlacement(RectTransform* from) {
    if (!from || !coinsPanel) return;
    coinsPanel->anchoredPosition = from->anchoredPosition;
    coinsPanel->anchorMin = from->anchorMin;
    coinsPanel->anchorMax = from->anchorMax;
}

void MainMenuTiderunnerz::CoinsPanelPositionManager(int index) {
    switch (index) {
        case 0:
            if (!checkScreen) TakePlacement(coinsPanelDummy2.get());
            break;
        case 1:
            TakePlacement(coinsPanelDummy.get());
            break;
        case 2:
            TakePlacement(coinsPanelDummy.get());
            checkScreen = true;
            break;
        case 3:
            TakePlacement(coinsPanelDummy2.get());
            checkScreen = false;
            break;
        default:
            break;
    }
}

void MainMenuTiderunnerz::OpenSocialLink(const std::string& android, const std::string& ios) {
    const Platform p = Device::platform();
    if (p == Platform::Android)
        OpenMenuLink(android);
    else if (p == Platform::IPhone)
        OpenMenuLink(ios);
}

void MainMenuTiderunnerz::FBBtn_Click() { OpenSocialLink(facebookLinkAndroid, facebookLinkIos); }
void MainMenuTiderunnerz::g_plusBtn_Click() { OpenSocialLink(gplusLinkAndroid, gplusLinkIos); }
void MainMenuTiderunnerz::TwitterBtn_Click() { OpenSocialLink(twitterLinkAndroid, twitterLinkIos); }

}  // namespace game
