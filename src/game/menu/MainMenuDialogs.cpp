// The main menu's smaller screens: the name prompt, the achievements panel,
// the exit dialog, the free-cash button, the cash panel's two placements and
// the social links.
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/menu/LevelLockCheck.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoredAmount.h"

namespace game {

using namespace engine;

// --- Name prompt -------------------------------------------------------------

void MainMenuTiderunnerz::StartBtn_Click() {
    // A missing input field is treated like an empty one, and both store "Player".
    std::string name = EnterPlyerName ? EnterPlyerName->text() : std::string();
    if (name.empty()) name = "Player";
    PrefStore::SetString(keys::PlayerName, name);
    SetActive(PlayerNamePanel, false);
    PrefStore::SetInt(keys::SetPlayerName, 1);
}

// --- Achievements ------------------------------------------------------------

void MainMenuTiderunnerz::ShowAchivementBtn_Click() {
    SetActive(AchievemntPanel, true);
    HideRaceFlowPanels();
    SetActive(OptionPanel, false);
    // Opening the panel is also what pays the bonuses: with all three difficulties complete and
    // none paid yet, these calls add 60000 cash.
    CheckAchievement(0, ProfessionalAchiveLock, ProfessionalAchiveUnLock, 10000);
    CheckAchievement(1, ExpertAchiveLock, ExpertAchiveUnLock, 20000);
    CheckAchievement(2, LegendaryAchiveLock, LegendaryAchiveUnLock, 30000);
}

// An achievement is won with every level of its difficulty open; its bonus
// ("AchiveDB" + 1..3) is paid once.
void MainMenuTiderunnerz::CheckAchievement(int difficulty, const Ref<GameObject>& lock, const Ref<GameObject>& unlock,
                                           int bonus) {
    // Level 1 is open to everyone, so the test starts at 2. Level 12 opens with a win on level 11,
    // so winning level 12 itself is not required.
    for (int level = 2; level <= 12; ++level)
        if (!LevelLockCheck::LevelOpen(static_cast<SetupDifficulty>(difficulty), level)) return;
    // The icons are switched on every visit, before the paid key is looked at, because their state
    // is not stored here.
    SetActive(lock, false);
    SetActive(unlock, true);
    const std::string paid = keys::Key(keys::AchiveDB, difficulty + 1);
    // Writing 1 after the payment is what keeps the next visit from paying again.
    if (PrefStore::GetInt(paid) == 0) {
        StoredAmount::Add(keys::CashDB, bonus);
        RefreshCash();
        PrefStore::SetInt(paid, 1);
    }
}

void MainMenuTiderunnerz::AchivementBackBtn_Click() {
    ShowRaceFlowPanel(MenuPanel);
    SetActive(OptionPanel, false);
    SetActive(AchievemntPanel, false);
}

// --- Exit --------------------------------------------------------------------

void MainMenuTiderunnerz::ExitBtnClick() {
    // Only the banner is handled here and in ExitNoClick, which takes it down again; without an ad
    // object both do nothing.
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

// --- Free cash and the cash panel --------------------------------------------

void MainMenuTiderunnerz::FreeCashBtn_Click(int index) {
    // No cash is added here. The press only leaves marks in the preferences: the first for any
    // index, then one that tells the coin store (1) from the general button (0).
    PrefStore::SetInt(keys::RewardAdCallDB, 1);
    if (index == 1) PrefStore::SetInt(keys::RewardInCoinStore, 1);
    if (index == 0) PrefStore::SetInt(keys::GeneralReward, 1);
}

void MainMenuTiderunnerz::TakePlacement(const Ref<RectTransform>& from) {
    // With either end unwired the panel stays where it is.
    if (!from || !coinsPanel) return;
    coinsPanel->anchoredPosition = from->anchoredPosition;
    // An anchored position is measured from the anchors, so the anchors must be copied with it or
    // the panel would land elsewhere.
    coinsPanel->anchorMin = from->anchorMin;
    coinsPanel->anchorMax = from->anchorMax;
}

void MainMenuTiderunnerz::CoinsPanelPositionManager(int index) {
    // checkScreen blocks only case 0. Case 2 sets it and case 3 clears it, so 2 then 0 leaves the
    // panel at coinsPanelDummy, while 2, 3, 0 ends at coinsPanelDummy2. Case 1 moves the panel
    // without touching the flag.
    switch (index) {
        case 0:
            if (!checkScreen) TakePlacement(coinsPanelDummy2);
            break;
        case 1:
            TakePlacement(coinsPanelDummy);
            break;
        case 2:
            TakePlacement(coinsPanelDummy);
            checkScreen = true;
            break;
        case 3:
            TakePlacement(coinsPanelDummy2);
            checkScreen = false;
            break;
        default:
            break;
    }
}

// --- Social links ------------------------------------------------------------

void MainMenuTiderunnerz::OpenSocialLink(const std::string& android, const std::string& ios) {
    // On a platform other than these two the press opens nothing.
    const Platform p = Device::platform();
    if (p == Platform::Android)
        OpenMenuLink(android);
    else if (p == Platform::IPhone)
        OpenMenuLink(ios);
}

// Each button hands over both of its addresses and leaves the choice to OpenSocialLink.
void MainMenuTiderunnerz::FBBtn_Click() { OpenSocialLink(facebookLinkAndroid, facebookLinkIos); }
void MainMenuTiderunnerz::g_plusBtn_Click() { OpenSocialLink(gplusLinkAndroid, gplusLinkIos); }
void MainMenuTiderunnerz::TwitterBtn_Click() { OpenSocialLink(twitterLinkAndroid, twitterLinkIos); }

}  // namespace game
