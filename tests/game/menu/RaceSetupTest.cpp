// Main menu: opening state, race-flow panels, counters, stored setup, level
// buttons and loading, the name prompt, achievements, free cash and the cash
// panel placements.
#include <functional>
#include <map>

#include "MenuFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"

namespace menu_test {

using Menu = game::MainMenuTiderunnerz;

// Nothing is seeded, so the expectations need an empty store. The texts show the starting
// counters, 2 laps and 5 racers, and start-up itself stores steering as the control mode.
TEST_F(MenuFixture, FreshInstallOpensOnTheMainPanelWithTheNamePrompt) {
    BuildMenu();
    EXPECT_TRUE(Shown(menu->MenuPanel));
    for (auto* p : {&menu->RaceModesPanel, &menu->RaceRulesPanel, &menu->RaceDifficultyPanel,
                    &menu->EasyRaceSelectionPanel, &menu->MediumRaceSelectionPanel, &menu->HardRaceSelectionPanel,
                    &menu->BoatSelectionPanel, &menu->OptionPanel})
        EXPECT_FALSE(Shown(*p)) << (*p)->name;
    EXPECT_TRUE(Shown(menu->PlayerNamePanel));
    EXPECT_EQ(menu->LapText->text(), "2");
    EXPECT_EQ(menu->AiRacerText->text(), "5");
    EXPECT_EQ(menu->CashText->text(), "0");
    EXPECT_EQ(PrefStore::GetString(keys::Controls), "steering");
    EXPECT_EQ(PrefStore::GetInt(keys::SetControlFirstTime), 1);
    EXPECT_EQ(menu->steering_btn->GetComponent<engine::Image>()->sprite, menu->controlSelectorSprite);
    EXPECT_EQ(menu->Tilt_btn->GetComponent<engine::Image>()->sprite, menu->controlNormalSprite);
}

TEST_F(MenuFixture, ReturningAfterAWinClearsNextAndKeepsTheStoredControls) {
    // Seeded as 1 so that the later check for 0 proves start-up cleared it; an absent key would
    // read 0 as well.
    PrefStore::SetInt(keys::Next, 1);
    PrefStore::SetInt(keys::SetPlayerName, 1);
    // Marks the controls as already chosen. Without it, start-up would treat this as a first run,
    // as in the test above, and store "steering" over "Tilt".
    PrefStore::SetInt(keys::SetControlFirstTime, 1);
    PrefStore::SetString(keys::Controls, "Tilt");
    PrefStore::SetInt(keys::CashDB, 4321);
    BuildMenu();
    EXPECT_EQ(PrefStore::GetInt(keys::Next), 0);
    EXPECT_FALSE(Shown(menu->PlayerNamePanel));
    EXPECT_EQ(menu->CashText->text(), "4321");
    EXPECT_EQ(PrefStore::GetString(keys::Controls), "Tilt");
    EXPECT_EQ(menu->Tilt_btn->GetComponent<engine::Image>()->sprite, menu->controlSelectorSprite);
    EXPECT_EQ(menu->steering_btn->GetComponent<engine::Image>()->sprite, menu->controlNormalSprite);
}

TEST_F(MenuFixture, OpeningLoadingPanelCloses3SecondsLater) {
    // Started before the build, so the check below shows that opening the menu stops the spinner,
    // not merely that it was never running.
    engine::ActivityIndicator::Start();
    BuildMenu();
    EXPECT_FALSE(engine::ActivityIndicator::spinning());
    EXPECT_TRUE(Shown(menu->LoadingPanel));
    // Both sides of the limit: 2.9 s plus the single step in BuildMenu is still under 3 s, and
    // another 0.2 s goes past it.
    h.StepSeconds(2.9f);
    EXPECT_TRUE(Shown(menu->LoadingPanel));
    h.StepSeconds(0.2f);
    EXPECT_FALSE(Shown(menu->LoadingPanel));
}

// One row per handler. The handlers are plain function pointers, so the lambdas in the table must
// not capture anything.
struct Transition {
    const char* name;
    void (*handler)(Menu&);
    const char* shown;  // the race-flow panel left on screen
    std::map<std::string, int> stored;
};

class RaceFlow : public MenuFixture, public ::testing::WithParamInterface<Transition> {};

// Calls each handler straight from the opening state, without walking through the earlier panels.
// A handler therefore has to hide MenuPanel too, even if a player would reach it from another
// panel.
TEST_P(RaceFlow, ShowsOnePanelAndStoresItsKey) {
    // Seeding 7 separates a handler that stores 0 from one that leaves the key alone: Play must
    // still read 7, while Circuit must read 0.
    PrefStore::SetInt(keys::RaceTypeDb, 7);
    PrefStore::SetInt(keys::DifficultyDb, 7);
    BuildMenu();
    const Transition& t = GetParam();
    t.handler(*menu);
    // Compares by object name, so the strings in the table must match the names BuildMenu gives
    // the panels. A misspelt name would fail on the panel that is actually shown.
    for (GameObject* panel : {menu->MenuPanel.get(), menu->RaceModesPanel.get(), menu->RaceRulesPanel.get(),
                              menu->RaceDifficultyPanel.get(), menu->EasyRaceSelectionPanel.get(),
                              menu->MediumRaceSelectionPanel.get(), menu->HardRaceSelectionPanel.get()})
        EXPECT_EQ(panel->activeSelf(), panel->name == t.shown) << panel->name;
    for (const auto& [key, value] : t.stored) EXPECT_EQ(PrefStore::GetInt(key), value) << key;
}

// RulesNext expects 2 and 5 because those are the untouched starting counters. The zeros for
// RulesBack also hold when the keys are absent; the counter test below checks with HasKey that
// nothing was written.
INSTANTIATE_TEST_SUITE_P(
    Handlers, RaceFlow,
    ::testing::Values(
        Transition{"Play", [](Menu& m) { m.Play_Click(); }, "RaceModesPanel", {{"RaceTypeDb", 7}}},
        Transition{"Circuit", [](Menu& m) { m.CircuitRace_Click(); }, "RaceRulesPanel", {{"RaceTypeDb", 0}}},
        Transition{"CheckPoint", [](Menu& m) { m.CheckPointRace_Click(); }, "RaceRulesPanel", {{"RaceTypeDb", 1}}},
        Transition{"LapKnockout", [](Menu& m) { m.LapKockoutRace_Click(); }, "RaceRulesPanel", {{"RaceTypeDb", 2}}},
        Transition{"RaceTypeBack", [](Menu& m) { m.RaceTypeBack_Click(); }, "MenuPanel", {{"RaceTypeDb", 0}}},
        Transition{"RulesNext",
                   [](Menu& m) { m.RaceRulesNext_Click(); },
                   "RaceDifficultyPanel",
                   {{"LapNoDb", 2}, {"AiRacerNoDb", 5}}},
        Transition{"RulesBack",
                   [](Menu& m) { m.RaceRulesBack_Click(); },
                   "RaceModesPanel",
                   {{"LapNoDb", 0}, {"AiRacerNoDb", 0}}},
        Transition{"Easy", [](Menu& m) { m.EasyDifficulty_Click(); }, "EasyRaceSelectionPanel", {{"DifficultyDb", 0}}},
        Transition{
            "Medium", [](Menu& m) { m.MediumDifficulty_Click(); }, "MediumRaceSelectionPanel", {{"DifficultyDb", 1}}},
        Transition{"Hard", [](Menu& m) { m.HardDifficulty_Click(); }, "HardRaceSelectionPanel", {{"DifficultyDb", 2}}},
        Transition{
            "DifficultyBack", [](Menu& m) { m.RaceDifficultyBack_Click(); }, "RaceRulesPanel", {{"DifficultyDb", 0}}},
        Transition{"LevelPanelBack",
                   [](Menu& m) { m.CircuitRaceBack_Click(); },
                   "RaceDifficultyPanel",
                   {{"DifficultyDb", 0}}}),
    [](const ::testing::TestParamInfo<Transition>& i) { return std::string(i.param.name); });

// Laps stay within 2 to 5 and racers within 3 to 5. Each counter starts at one end of its range,
// laps at 2 and racers at 5, so the first press in the outward direction already tests a limit.
TEST_F(MenuFixture, CountersClampAndOnlyRulesNextStoresThem) {
    BuildMenu();
    menu->LapMinus_Click();
    EXPECT_EQ(menu->LapCounter, 2);
    // Six presses from 2 give 3, 4, 5 and then stay at 5, three more than the range allows.
    for (int i = 0; i < 6; ++i) menu->LapPlus_Click();
    EXPECT_EQ(menu->LapCounter, 5);
    EXPECT_EQ(menu->LapText->text(), "5");
    menu->AiRacerPlus_Click();
    EXPECT_EQ(menu->AIRacerCounter, 5);
    for (int i = 0; i < 6; ++i) menu->AiRacerMinus_Click();
    EXPECT_EQ(menu->AIRacerCounter, 3);
    EXPECT_EQ(menu->AiRacerText->text(), "3");
    // Back must write nothing, and GetInt could not show that, since a missing key reads 0 just
    // like a stored 0. It also keeps the counters: Next afterwards stores 5 and 3.
    menu->RaceRulesBack_Click();
    EXPECT_FALSE(PrefStore::HasKey(keys::LapNoDb));
    EXPECT_FALSE(PrefStore::HasKey(keys::AiRacerNoDb));
    menu->RaceRulesNext_Click();
    EXPECT_EQ(PrefStore::GetInt(keys::LapNoDb), 5);
    EXPECT_EQ(PrefStore::GetInt(keys::AiRacerNoDb), 3);
}

// DifficultyCounter runs one above the stored value: Hard is 3 in the counter and 2 in
// DifficultyDb. Leaving a level panel resets just the stored key, so the two disagree (3 and 0)
// until the difficulty panel is left as well.
TEST_F(MenuFixture, BackingOutOfALevelPanelKeepsTheDifficultyCounter) {
    BuildMenu();
    menu->HardDifficulty_Click();
    menu->CircuitRaceBack_Click();
    EXPECT_EQ(menu->DifficultyCounter, 3);
    EXPECT_EQ(PrefStore::GetInt(keys::DifficultyDb), 0);
    menu->RaceDifficultyBack_Click();
    EXPECT_EQ(menu->DifficultyCounter, 0);
}

// A successful press yields the level number plus one as the build index, so level 5 gives 6 and
// level 12 gives 13.
struct LevelCase {
    const char* name;
    int difficulty;  // DifficultyCounter
    int level;
    std::vector<std::string> unlocked;
    int expectedBuildIndex;  // 0: the press is ignored
};

class LevelButtons : public MenuFixture, public ::testing::WithParamInterface<LevelCase> {};

// Sets DifficultyCounter directly, so the lock check is tested apart from the difficulty buttons
// and the panels they open.
TEST_P(LevelButtons, OpenOnlyWithTheKeyOfTheCurrentDifficulty) {
    const LevelCase& c = GetParam();
    for (const auto& k : c.unlocked) PrefStore::SetInt(k, 1);
    BuildMenu();
    // Needed because the last check reads the same LoadingPanel: during the first three seconds it
    // is visible anyway, and an ignored press would look like an accepted one.
    h.StepSeconds(3.1f);  // the opening loading panel is gone
    menu->DifficultyCounter = c.difficulty;
    menu->LevelClick(c.level);
    EXPECT_EQ(menu->LevelLoadCounter, c.expectedBuildIndex);
    EXPECT_EQ(Shown(menu->LoadingPanel), c.expectedBuildIndex != 0);
}

// Level 1 opens without a key, even with no difficulty chosen. Higher levels need the key whose
// prefix matches the counter, E for 1, M for 2 and H for 3, so with counter 0 level 2 stays shut
// although two of its keys are set.
INSTANTIATE_TEST_SUITE_P(
    Locks, LevelButtons,
    ::testing::Values(LevelCase{"Level1AlwaysOpen", 0, 1, {}, 2}, LevelCase{"Level1OnHard", 3, 1, {}, 2},
                      LevelCase{"MediumLevel5Open", 2, 5, {"MUnlockedLevel5"}, 6},
                      LevelCase{
                          "MediumLevel5IgnoresOtherDifficulties", 2, 5, {"EUnlockedLevel5", "HUnlockedLevel5"}, 0},
                      LevelCase{"EasyLevel12", 1, 12, {"EUnlockedLevel12"}, 13},
                      LevelCase{"HardLevel10", 3, 10, {"HUnlockedLevel10"}, 11},
                      LevelCase{"NoDifficultyChosen", 0, 2, {"EUnlockedLevel2", "MUnlockedLevel2"}, 0},
                      LevelCase{"EasyLevel2Locked", 1, 2, {}, 0}),
    [](const ::testing::TestParamInfo<LevelCase>& i) { return std::string(i.param.name); });

// Only the exact value 1 opens a level; 2 is not read as "unlocked". Here the real buttons are
// used, so the Medium handler sets the counter that selects the M keys.
TEST_F(MenuFixture, KeyValueOtherThanOneKeepsALevelClosed) {
    PrefStore::SetInt("MUnlockedLevel5", 2);
    BuildMenu();
    menu->MediumDifficulty_Click();
    menu->Level_5_Click();
    EXPECT_EQ(menu->LevelLoadCounter, 0);
}

// The scene registry is shared static state, so it is cleared before and after. The final clear
// also drops the callback, which holds a reference to the local variable built.
TEST_F(MenuFixture, LevelButtonLoadsTheLevelSceneAfterThreeSeconds) {
    engine::SceneManager::ClearRegistry();
    int built = -1;
    // Level 12 has build index 13. The callback records that the scene was really built, a
    // stronger sign than the active index alone.
    engine::SceneManager::Register(13, "Level12", [&built](engine::Scene&) { built = 13; });
    PrefStore::SetInt("EUnlockedLevel12", 1);
    BuildMenu();
    menu->EasyDifficulty_Click();
    menu->Level_12_Click();
    h.Step(2);
    EXPECT_EQ(engine::ActivityIndicator::style(), 1);
    EXPECT_TRUE(engine::ActivityIndicator::spinning());
    // The two steps above plus 2.8 s stay just under the three-second delay, so nothing may be
    // built yet; 0.4 s more passes it.
    h.StepSeconds(2.8f);
    EXPECT_EQ(built, -1);
    h.StepSeconds(0.4f);
    EXPECT_EQ(built, 13);
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 13);
    engine::SceneManager::ClearRegistry();
}

// With nothing typed, the button stores the default name and still marks the name as set, so the
// prompt does not return.
TEST_F(MenuFixture, NamePromptStoresTheTypedNameOrPlayer) {
    BuildMenu();
    menu->StartBtn_Click();
    EXPECT_EQ(PrefStore::GetString(keys::PlayerName), "Player");
    EXPECT_EQ(PrefStore::GetInt(keys::SetPlayerName), 1);
    EXPECT_FALSE(Shown(menu->PlayerNamePanel));
    // Outer spaces and the accented letter must come back unchanged: the name is stored as typed,
    // without trimming. The second press also overwrites the default stored before.
    menu->EnterPlyerName->SetText("  Marée ");
    menu->StartBtn_Click();
    EXPECT_EQ(PrefStore::GetString(keys::PlayerName), "  Marée ");
}

// Level 1 needs no key, so a difficulty with twelve levels is complete with eleven keys, 2 to 12.
// Each bonus has its own AchiveDB flag, which records that it was paid.
TEST_F(MenuFixture, AchievementBonusesNeedAllElevenKeysAndArePaidOnce) {
    for (int n = 2; n <= 12; ++n) PrefStore::SetInt(keys::Key(keys::EUnlockedLevel, n), 1);
    for (int n = 2; n <= 12; ++n) PrefStore::SetInt(keys::Key(keys::HUnlockedLevel, n), 1);
    // Starting at 3 leaves medium one key short, so Expert must stay locked while the other two
    // are paid.
    for (int n = 3; n <= 12; ++n) PrefStore::SetInt(keys::Key(keys::MUnlockedLevel, n), 1);  // 2 missing
    BuildMenu();
    menu->ShowAchivementBtn_Click();
    // Professional and Legendary pay 40000 together. The label is checked as well because opening
    // the panel must refresh it.
    EXPECT_EQ(Cash(), 40000);
    EXPECT_EQ(menu->CashText->text(), "40000");
    EXPECT_TRUE(Shown(menu->AchievemntPanel));
    EXPECT_FALSE(Shown(menu->MenuPanel));
    EXPECT_FALSE(Shown(menu->ProfessionalAchiveLock));
    EXPECT_TRUE(Shown(menu->ProfessionalAchiveUnLock));
    EXPECT_TRUE(Shown(menu->ExpertAchiveLock));
    EXPECT_FALSE(Shown(menu->ExpertAchiveUnLock));
    EXPECT_TRUE(Shown(menu->LegendaryAchiveUnLock));
    EXPECT_EQ(PrefStore::GetInt("AchiveDB1"), 1);
    EXPECT_EQ(PrefStore::GetInt("AchiveDB2"), 0);
    EXPECT_EQ(PrefStore::GetInt("AchiveDB3"), 1);
    menu->AchivementBackBtn_Click();
    EXPECT_TRUE(Shown(menu->MenuPanel));
    EXPECT_FALSE(Shown(menu->AchievemntPanel));
    // A second visit finds the flags already set and must pay nothing more.
    menu->ShowAchivementBtn_Click();
    EXPECT_EQ(Cash(), 40000);
    // Supplies the missing medium key; the next visit adds the Expert bonus alone, 40000 + 20000 =
    // 60000.
    PrefStore::SetInt("MUnlockedLevel2", 1);
    menu->ShowAchivementBtn_Click();
    EXPECT_EQ(Cash(), 60000);
}

// Guards against a check that looks at the last key only: with keys 2 to 11 absent, level 12 being
// open is not enough.
TEST_F(MenuFixture, OnlyTheTwelfthEasyKeyPaysNothing) {
    PrefStore::SetInt("EUnlockedLevel12", 1);
    BuildMenu();
    menu->ShowAchivementBtn_Click();
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(Shown(menu->ProfessionalAchiveLock));
}

// Index 0 selects the general channel and index 1 the coin store, while index 2 raises the request
// without marking either of them.
TEST_F(MenuFixture, FreeCashButtonsRequestAVideoAndNameTheirChannel) {
    struct Case {
        int index, general, coinStore;
    };
    for (const Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 0, 0}}) {
        // Cleared on every round, otherwise the 1 left by the previous case would satisfy the
        // check without a new request.
        PrefStore::SetInt(keys::RewardAdCallDB, 0);
        PrefStore::SetInt(keys::GeneralReward, 0);
        PrefStore::SetInt(keys::RewardInCoinStore, 0);
        // The menu is built on the first round only and reused, so the cases run against one live
        // menu.
        if (!menu) BuildMenu();
        menu->FreeCashBtn_Click(c.index);
        EXPECT_EQ(PrefStore::GetInt(keys::RewardAdCallDB), 1) << c.index;
        EXPECT_EQ(PrefStore::GetInt(keys::GeneralReward), c.general) << c.index;
        EXPECT_EQ(PrefStore::GetInt(keys::RewardInCoinStore), c.coinStore) << c.index;
    }
}

// The manager remembers the screen it was last told about: after 2, a call with 0 is ignored until
// another screen, here 3 or 1, has been reported.
TEST_F(MenuFixture, CashPanelPlacementIgnoresHomeWhileTheStoreScreenIsOpen) {
    BuildMenu();
    auto* panel = engine::RectTransform::Of(h.Create("coins"));
    auto* dummy = engine::RectTransform::Of(h.Create("dummy"));
    auto* dummy2 = engine::RectTransform::Of(h.Create("dummy2"));
    // The two placeholders differ in position and anchors, so a match shows which one was copied.
    // They are assigned after the build, so start-up runs without them.
    dummy->anchoredPosition = {10.f, 20.f};
    dummy->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    dummy2->anchoredPosition = {-30.f, -40.f};
    dummy2->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    menu->coinsPanel = panel;
    menu->coinsPanelDummy = dummy;
    menu->coinsPanelDummy2 = dummy2;
    menu->CoinsPanelPositionManager(0);
    EXPECT_EQ(panel->anchoredPosition, dummy2->anchoredPosition);
    menu->CoinsPanelPositionManager(2);
    EXPECT_EQ(panel->anchoredPosition, dummy->anchoredPosition);
    EXPECT_EQ(panel->anchorMin, dummy->anchorMin);
    menu->CoinsPanelPositionManager(0);
    EXPECT_EQ(panel->anchoredPosition, dummy->anchoredPosition);
    // An unknown index leaves the panel where it is.
    menu->CoinsPanelPositionManager(7);
    EXPECT_EQ(panel->anchoredPosition, dummy->anchoredPosition);
    menu->CoinsPanelPositionManager(3);
    EXPECT_EQ(panel->anchoredPosition, dummy2->anchoredPosition);
    EXPECT_EQ(panel->anchorMax, dummy2->anchorMax);
    // The placement for 1 is not checked; the pair of calls shows that 0 ends at the second
    // placeholder when it follows 1.
    menu->CoinsPanelPositionManager(1);
    menu->CoinsPanelPositionManager(0);
    EXPECT_EQ(panel->anchoredPosition, dummy2->anchoredPosition);
}

// Input is global state, so it is reset at both ends and detached afterwards to keep pressed keys
// out of other tests.
TEST_F(MenuFixture, HardwareKeyOffersTheKeyboardModeOnceAndEscapeAsksToQuit) {
    engine::Input::Reset();
    engine::Input::AttachToWorld();
    BuildMenu();
    EXPECT_FALSE(Shown(menu->Keyboard_btn));
    // The key must be held during a step, since the menu looks for input while stepping. Releasing
    // it before the next key keeps W from being seen again, and the stored flag records that the
    // offer was made.
    engine::Input::FeedKey(engine::Key::W, true);
    h.Step(1);
    engine::Input::FeedKey(engine::Key::W, false);
    EXPECT_TRUE(Shown(menu->Keyboard_btn));
    EXPECT_EQ(PrefStore::GetInt(keys::OnceTimeSeta), 1);
    EXPECT_FALSE(Shown(menu->QuitPanel));
    engine::Input::FeedKey(engine::Key::Escape, true);
    h.Step(1);
    engine::Input::FeedKey(engine::Key::Escape, false);
    h.Step(1);
    EXPECT_TRUE(Shown(menu->QuitPanel));
    // Confirming only raises a quit request in the application, which is why the test can carry on
    // and clean up.
    menu->ExitYesClick();
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Input::DetachFromWorld();
    engine::Input::Reset();
}

// Entering and leaving the garage both reload BoatSelCounter from the stored SelectedBoat, so a
// boat that was merely browsed to is forgotten.
TEST_F(MenuFixture, GarageAndOptionsReplaceTheMainPanel) {
    PrefStore::SetInt(keys::SelectedBoat, 4);
    BuildMenu();
    // Set away from the stored 4 on purpose; without this, the check could pass with a counter
    // that was never reloaded.
    menu->BoatSelCounter = 7;
    menu->Garage_Click();
    EXPECT_EQ(menu->BoatSelCounter, 4);
    EXPECT_TRUE(Shown(menu->BoatSelectionPanel));
    EXPECT_FALSE(Shown(menu->MenuPanel));
    EXPECT_FALSE(Shown(menu->MenuCamera));
    EXPECT_TRUE(Shown(menu->BoatSelectionCamera));
    menu->BoatSelCounter = 8;
    menu->Garage_Back_Click();
    EXPECT_EQ(menu->BoatSelCounter, 4);
    menu->Option_Click();
    EXPECT_TRUE(Shown(menu->OptionPanel));
    menu->OptionBack_Click();
    EXPECT_FALSE(Shown(menu->OptionPanel));
    EXPECT_TRUE(Shown(menu->MenuPanel));
    menu->Social_Btn_Click();
    EXPECT_TRUE(Shown(menu->SocialPanel));
    menu->Social_Btn_Back_Click();
    EXPECT_FALSE(Shown(menu->SocialPanel));
}

}  // namespace menu_test
