// The garage as a player meets it in the built menu scene: only the shown
// boat's price is ever visible, whatever was browsed before; the paint panel
// replaces the garage's own buttons while it is open (one Back); locked
// swatches carry a padlock until they are unlocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiPointer.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/PrefKeys.h"
#include "scenes/SceneList.h"
#include "support/SceneHarness.h"

namespace {

using namespace engine;

// Opens the real menu scene with chosen savings and owned boats, walks into the garage and checks
// what a player could see or press. Preferences are written before the scene loads, so the menu
// starts from them. From there on everything goes through clicks on object paths, each followed by
// a step, and the checks read the menu object or ask whether a button can be clicked.
class GarageCard : public ::testing::Test {
protected:
    void Open(int cash, std::vector<int> owned = {}) {
        Resources::SetRoot(TR_ASSETS_DIR);
        // These three entries count as an earlier launch, which keeps the first-launch dialogs
        // from covering the menu.
        PrefStore::SetInt(game::keys::PolicyCheckDB, 1);
        PrefStore::SetInt(game::keys::SetPlayerName, 1);
        PrefStore::SetInt(game::keys::FTime, 1);
        PrefStore::SetInt(game::keys::CashDB, cash);
        for (int b : owned) PrefStore::SetInt(game::keys::BoatPurchased[b], 1);
        scenes::RegisterAll();
        SceneManager::LoadScene(scenes::kMenuScene);
        World::Get().SwitchSceneNow();
        // Waits out the opening loading panel, which would otherwise be in the way of the clicks.
        h.StepSeconds(3.2f);
        // Either panel may or may not be up, so a missing one is simply passed over.
        for (const char* d : {"Canvas/DailyRewradPanel", "Canvas/NewBoatUnlockMSG"})
            if (GameObject* g = GameObject::Find(d)) g->SetActive(false);
        h.Step();
        menu = FindObjectOfType<game::MainMenuTiderunnerz>();
        ASSERT_NE(menu, nullptr);
        Click("Canvas/MenuPanel/GarageButton");
    }
    // Returns void because ASSERT_TRUE may be used only in such functions. A failed assert leaves
    // this helper, not the calling test, and prints why the click was refused.
    void Click(const std::string& path) {
        const ClickResult r = UiPointer::ClickObject(GameObject::Find(path));
        ASSERT_TRUE(r.ok) << path << ": " << r.reason;
        h.Step();
    }
    // Boats whose price label a player can see.
    std::vector<int> VisiblePrices() const {
        std::vector<int> seen;
        // Starts at 2, since the price labels begin with the second boat. Activity is read through
        // the parents too, so a label in a hidden group does not count as seen.
        for (int b = 2; b <= 9; ++b)
            if (menu->BoatPriceLabel(b)->activeInHierarchy()) seen.push_back(b);
        return seen;
    }
    // A missing object counts as not clickable. A wrong path would therefore pass a check for
    // false, so the paths should also be checked for true at some point.
    bool Clickable(const char* path) const {
        std::string reason;
        GameObject* g = GameObject::Find(path);
        return g && UiPointer::CanClick(g, reason);
    }
    testing_support::SceneHarness h;
    game::MainMenuTiderunnerz* menu = nullptr;
};

TEST_F(GarageCard, OnlyTheShownBoatsPriceIsVisibleWhereverTheBrowseCameFrom) {
    Open(1000, {4});
    // Browse forward to 9 and back to 1; then the walk of 1 -> 2 -> 3 -> 2.
    std::vector<char> walk(8, '+');
    // Starting at boat 1, eight steps forward reach 9 and eight back return to 1; the last three
    // go 2, 3, 2.
    walk.insert(walk.end(), 8, '-');
    walk.insert(walk.end(), {'+', '+', '-'});
    for (char step : walk) {
        Click(step == '+' ? "Canvas/BoatSelectionPanel/BoatNextBtn" : "Canvas/BoatSelectionPanel/BoatPreviousBtn");
        h.StepSeconds(0.15f);  // the showcase refresh has run
        const int n = menu->BoatSelCounter;
        // Boat 1 shows no price and boat 4 is owned, so both expect an empty list. Boat 5 expects
        // just 5, and a label left over from an earlier boat would make the list longer.
        const std::vector<int> want = n >= 2 && n != 4 ? std::vector<int>{n} : std::vector<int>{};
        EXPECT_EQ(VisiblePrices(), want) << "boat " << n;
        for (int b = 1; b <= 9; ++b) EXPECT_EQ(menu->BoatSwatchGroup(b)->activeInHierarchy(), b == n) << n;
    }
    EXPECT_EQ(menu->BoatSelCounter, 2);
}

TEST_F(GarageCard, ThePaintPanelReplacesTheGarageButtonsWhileOpen) {
    Open(600);
    const char* garageButtons[] = {"Canvas/BoatSelectionPanel/BoatNextBtn", "Canvas/BoatSelectionPanel/BoatSelectBtn",
                                   "Canvas/BoatSelectionPanel/BoatModifyBtn", "Canvas/BoatSelectionPanel/BackButton"};
    // Proves first that the paths are right and the buttons reachable, which gives the checks for
    // false further down their meaning.
    for (const char* b : garageButtons) EXPECT_TRUE(Clickable(b)) << b;
    Click("Canvas/BoatSelectionPanel/BoatModifyBtn");
    h.StepSeconds(0.3f);
    for (const char* b : garageButtons) EXPECT_FALSE(Clickable(b)) << b;
    EXPECT_TRUE(Clickable("Canvas/BoatSelectionPanel/PaintPanels/PaintControls/PaintBackButton"));
    const std::string row = "Canvas/BoatSelectionPanel/PaintPanels/PaintControls/PaintPanel1/";
    EXPECT_EQ(GameObject::Find(row + "Swatch0/Lock"), nullptr);  // swatch 0 is never locked
    for (int k = 1; k < 4; ++k) EXPECT_NE(GameObject::Find(row + "Swatch" + std::to_string(k) + "/Lock"), nullptr) << k;
    Click(row + "Swatch2");
    Click("Canvas/BoatSelectionPanel/PaintPanels/PaintControls/UnlockButton");
    // The unlock must reach the picked swatch alone: the padlock of swatch 2 is gone while that of
    // swatch 1 stays.
    EXPECT_EQ(GameObject::Find(row + "Swatch2/Lock"), nullptr);
    EXPECT_NE(GameObject::Find(row + "Swatch1/Lock"), nullptr);
    Click("Canvas/BoatSelectionPanel/PaintPanels/PaintControls/PaintBackButton");
    for (const char* b : garageButtons) EXPECT_TRUE(Clickable(b)) << b;
}

}  // namespace
