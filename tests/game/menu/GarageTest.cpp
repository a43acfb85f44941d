// Garage: showcase buttons, buying at the price boundary, confirming a boat,
// paint unlocks and the shared swatch memory, restoring the stored paint,
// the affordable-boat notice and the click-sound rule.
#include "MenuFixture.h"
#include "support/ParamNames.h"

namespace menu_test {

// On an empty store boat 1 already counts as owned, so it offers Select and Modify, while boat 2
// shows its price and the Buy button. The arrows are then pressed past both ends of the row.
TEST_F(MenuFixture, FreshShowcaseShowsBoatOneReadyAndBoatTwoForSale) {
    BuildMenu();
    EXPECT_EQ(menu->BoatSelCounter, 1);
    EXPECT_TRUE(Shown(menu->Boat_1));
    EXPECT_TRUE(Shown(menu->BoatSelectBtn));
    EXPECT_TRUE(Shown(menu->BoatModifyBtn));
    EXPECT_FALSE(Shown(menu->BoatBuyBtn));
    EXPECT_FALSE(Shown(menu->BoatPreviousBtn));
    EXPECT_TRUE(Shown(menu->BoatNextBtn));
    for (int b = 2; b <= 9; ++b) EXPECT_FALSE(menu->BoatPriceLabel(b)->activeSelf()) << b;
    menu->BoatSelectPlus_Click();
    EXPECT_TRUE(Shown(menu->Boat_2));
    EXPECT_FALSE(Shown(menu->Boat_1));
    EXPECT_TRUE(Shown(menu->BoatCustomizeBtns_2));
    EXPECT_FALSE(Shown(menu->BoatCustomizeBtns_1));
    EXPECT_TRUE(Shown(menu->BoatBuyBtn));
    EXPECT_FALSE(Shown(menu->BoatSelectBtn));
    EXPECT_TRUE(Shown(menu->Boat2PriceText));
    // Ten presses from boat 2 would reach 12, so the counter has to stop at 9; the ten presses
    // back must likewise stop at 1 and not run to 0 or below.
    for (int i = 0; i < 10; ++i) menu->BoatSelectPlus_Click();
    EXPECT_EQ(menu->BoatSelCounter, 9);
    EXPECT_FALSE(Shown(menu->BoatNextBtn));
    EXPECT_TRUE(Shown(menu->BoatPreviousBtn));
    for (int i = 0; i < 10; ++i) menu->BoatSelectMinus_Click();
    EXPECT_EQ(menu->BoatSelCounter, 1);
}

struct BuyCase {
    int boat, cash;
    bool bought;
    int cashAfter;
};

// MenuFixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BoatPurchase : public MenuFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BoatPurchase, BuysAtExactlyThePrice) {
    const BuyCase& c = GetParam();
    // Stored before the menu is built, so that the menu comes up with this balance.
    PrefStore::SetInt(keys::CashDB, c.cash);
    BuildMenu();
    menu->BoatSelCounter = c.boat;
    // The counter was set without the arrow buttons, so the showcase has to be refreshed by hand
    // before the purchase.
    menu->BoatSelectionMethod();
    menu->BoatBuyBtn_Click();
    EXPECT_EQ(Cash(), c.cashAfter);
    EXPECT_EQ(menu->CashText->text(), std::to_string(c.cashAfter));
    EXPECT_EQ(Shown(menu->NotEnoughCash), !c.bought);
    // Boat 1 stays selectable although its row says it was not bought, since it needs no purchase.
    EXPECT_EQ(Shown(menu->BoatSelectBtn), c.bought || c.boat == 1);
    if (c.boat >= 2) {
        EXPECT_EQ(PrefStore::GetInt(keys::BoatPurchased[c.boat]), c.bought ? 1 : 0);
        EXPECT_EQ(menu->BoatPriceLabel(c.boat)->activeSelf(), !c.bought);
    }
    EXPECT_EQ(PrefStore::GetInt(keys::SelectedBoat), 0);  // buying does not select
}

// The exact price is set against one less: 15000 buys boat 2 and 14999 does not. The boat 5 row
// starts above the price, so 100000 - 50000 must leave 50000.
INSTANTIATE_TEST_SUITE_P(Prices, BoatPurchase,
                         ::testing::Values(BuyCase{2, 15000, true, 0}, BuyCase{2, 14999, false, 14999},
                                           BuyCase{9, 90000, true, 0}, BuyCase{9, 89999, false, 89999},
                                           BuyCase{5, 100000, true, 50000}, BuyCase{3, 30000, true, 0},
                                           BuyCase{8, 79999, false, 79999}, BuyCase{1, 99999, false, 99999}),
                         [](const auto& i) {
                             return testing_support::ParamName("boat", i.param.boat, "cash", i.param.cash);
                         });

TEST_F(MenuFixture, ConfirmingStoresTemplatePaintAndNumber) {
    PrefStore::SetInt(keys::BoatPurchased[3], 1);
    BuildMenu();
    // Opens the garage first, so that the panel and camera checks below test a real switch back to
    // the menu.
    menu->Garage_Click();
    menu->BoatSelCounter = 3;
    menu->RacerMat2_Click();
    menu->BoatSelect_Click();
    EXPECT_EQ(PrefStore::GetString(keys::PlayerVehicle), "PlayerBoat3");
    // The number at the end of the key is the boat, so each boat keeps its own paint.
    EXPECT_EQ(PrefStore::GetInt("PlyerMatSelDB3"), 2);
    EXPECT_EQ(PrefStore::GetInt(keys::SelectedBoat), 3);
    EXPECT_TRUE(Shown(menu->MenuPanel));
    EXPECT_FALSE(Shown(menu->BoatSelectionPanel));
    EXPECT_TRUE(Shown(menu->MenuCamera));
    EXPECT_FALSE(Shown(menu->BoatSelectionCamera));
    // A boat confirmed without painting stores paint 1.
    menu->BoatSelCounter = 1;
    menu->BoatSelect_Click();
    // The paint 2 chosen for boat 3 does not carry over, because the paint counters are separate
    // for each boat.
    EXPECT_EQ(PrefStore::GetInt("PlyerMatSelDB1"), 1);
}

TEST_F(MenuFixture, AppliersPaintTheirTargetsAndSlots) {
    BuildMenu();
    menu->SpeederMat3_Click();
    EXPECT_EQ(SlotColour(1, 0), PaintColour(1, 3));
    EXPECT_EQ(SlotColour(1, 1), (engine::Vector4{0, 0, 0, 1}));  // a listed object changes its main material only
    menu->NewBoat3Mat4_Click();                                  // boat 6: slots 0 and 1
    EXPECT_EQ(SlotColour(6, 0), PaintColour(6, 4));
    EXPECT_EQ(SlotColour(6, 1), PaintColour(6, 4));
    menu->JetSkiBoat9Mat2_Click();  // boat 9: slot 0 only
    EXPECT_EQ(SlotColour(9, 0), PaintColour(9, 2));
    EXPECT_EQ(SlotColour(9, 1), (engine::Vector4{0, 0, 0, 1}));
    for (int b = 1; b <= 9; ++b)
        for (int p = 1; p <= 4; ++p) {
            // Runs all 36 pairs of boat and paint through the general call, which must colour slot
            // 0 and move that boat's counter just as the named handlers do.
            ASSERT_TRUE(menu->ApplyPaint(b, p));
            EXPECT_EQ(SlotColour(b, 0), PaintColour(b, p)) << b << "/" << p;
            EXPECT_EQ(menu->PaintCounterOf(b), p);
        }
    // One past each range: there is no boat 10 and no paint 5, and both are refused by returning
    // false.
    EXPECT_FALSE(menu->ApplyPaint(10, 1));
    EXPECT_FALSE(menu->ApplyPaint(1, 5));
}

TEST_F(MenuFixture, StoredPaintOfTheSelectedBoatIsRestoredAtStart) {
    // The choice has to be in the store before BuildMenu, because the paint is restored while the
    // menu starts.
    PrefStore::SetInt(keys::SelectedBoat, 6);
    PrefStore::SetInt("PlyerMatSelDB6", 3);
    PrefStore::SetInt("PlyerMatSelDB2", 4);  // not the selected boat: ignored
    BuildMenu();
    EXPECT_EQ(SlotColour(6, 0), PaintColour(6, 3));
    EXPECT_EQ(SlotColour(6, 1), PaintColour(6, 3));
    EXPECT_EQ(menu->NewBoat3MatSelCounter, 3);
    EXPECT_EQ(menu->RocketBoatMatSelCounter, 1);
    // Boat 2 still has its unpainted colour, although paint 4 is stored for it.
    EXPECT_EQ(SlotColour(2, 0), (engine::Vector4{0, 0, 0, 1}));
}

TEST_F(MenuFixture, SwatchZeroIsAlwaysUnlockedAndUnlockCostsFiveHundred) {
    PrefStore::SetInt(keys::CashDB, 499);
    BuildMenu();
    for (int b = 1; b <= 9; ++b) EXPECT_TRUE(game::Customization::SwatchUnlocked(0, b)) << b;
    menu->BoatSelCounter = 2;
    custom->PaintPanelActivation();
    // Panels are indexed from 0, so boat 2 uses entry 1.
    EXPECT_TRUE(custom->paintPanel[1]->activeSelf());
    EXPECT_TRUE(Shown(custom->useButton));
    EXPECT_FALSE(Shown(custom->unlockButton));
    custom->SelectMaterial(3);
    EXPECT_EQ(custom->selector2->anchoredPosition.x, 300.f);
    EXPECT_FALSE(Shown(custom->useButton));
    EXPECT_TRUE(Shown(custom->unlockButton));
    custom->UnlockMaterial();
    EXPECT_TRUE(Shown(menu->NotEnoughCash));
    // 499 is one short of the price, so the failed unlock must leave both the balance and the
    // swatch as they were.
    EXPECT_EQ(Cash(), 499);
    EXPECT_FALSE(game::Customization::SwatchUnlocked(3, 2));
    // Changes the stored balance while the panel is open, so the second press has to read the cash
    // again.
    PrefStore::SetInt(keys::CashDB, 500);
    custom->UnlockMaterial();
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(menu->CashText->text(), "0");
    // The key ends in the swatch and then the boat: 3 and 2 for swatch 3 of boat 2.
    EXPECT_EQ(PrefStore::GetInt("SetMaterial32"), 1);
    EXPECT_TRUE(Shown(custom->useButton));
    EXPECT_FALSE(Shown(custom->unlockButton));
}

TEST_F(MenuFixture, BackReappliesTheLastUsedSwatchToWhicheverBoatIsShown) {
    PrefStore::SetInt("SetMaterial23", 1);
    BuildMenu();
    menu->BoatSelCounter = 3;
    custom->PaintPanelActivation();
    custom->SelectMaterial(2);
    custom->UseMaterial();
    // Swatches count from 0 and paints from 1, so swatch 2 applies paint 3.
    EXPECT_EQ(SlotColour(3, 0), PaintColour(3, 3));
    EXPECT_EQ(custom->materialOnBackcounter, 2);
    custom->BackButton();
    // Closing the panel moves the selection and its frame back to swatch 0, but the swatch last
    // used is remembered separately.
    EXPECT_EQ(custom->materialIndex, 0);
    EXPECT_FALSE(custom->paintPanel[2]->activeSelf());
    EXPECT_EQ(custom->selector3->anchoredPosition.x, 0.f);
    // Another boat's panel closed without using a swatch gets paint 3 as well.
    menu->BoatSelCounter = 5;
    custom->PaintPanelActivation();
    custom->BackButton();
    // That memory is one value for all boats: swatch 2, used on boat 3, comes back as paint 3 on
    // boat 5.
    EXPECT_EQ(SlotColour(5, 0), PaintColour(5, 3));
    EXPECT_EQ(menu->NewBoat2MatSelCounter, 3);
}

TEST_F(MenuFixture, AffordableBoatNotice) {
    // `shownBefore` matters because the check does not decide in every case; sometimes it leaves
    // the notice as it was.
    struct Case {
        const char* name;
        std::vector<int> owned;
        int cash;
        bool shownBefore, shownAfter;
    };
    // With only boat 9 left, 95000 would cover its price of 90000, yet the notice stays down.
    // 14999 is one short of boat 2, and there an already visible notice is kept, not hidden.
    const Case cases[] = {
        {"Boat3Affordable", {2}, 30000, false, true},
        {"OnlyBoat9Left", {2, 3, 4, 5, 6, 7, 8}, 95000, false, false},
        {"Boat8Affordable", {2, 3, 4, 5, 6, 7}, 80000, false, true},
        {"NothingAffordableKeepsItShown", {}, 14999, true, true},
        {"AllOwnedHides", {2, 3, 4, 5, 6, 7, 8, 9}, 0, true, false},
    };
    BuildMenu();
    for (const Case& c : cases) {
        // All rows share one menu and one store, so the ownership left by the previous row is
        // cleared first.
        for (int b = 2; b <= 9; ++b) PrefStore::SetInt(keys::BoatPurchased[b], 0);
        for (int b : c.owned) PrefStore::SetInt(keys::BoatPurchased[b], 1);
        PrefStore::SetInt(keys::CashDB, c.cash);
        inform->NewBoatUnlockMSG->SetActive(c.shownBefore);
        inform->UnlockNewBoatInformMsg_Click();
        EXPECT_EQ(inform->NewBoatUnlockMSG->activeSelf(), c.shownAfter) << c.name;
    }
    inform->UnlockNewBoatInformMsg_Cross_Click();
    EXPECT_FALSE(inform->NewBoatUnlockMSG->activeSelf());
}

// A soundStatus of 0 means sound is on and 1 means it is off; a lowerDvc of 1 marks the weakest
// device.
struct ClickCase {
    int lowerDvc, soundStatus, expectedClicks;
};

class ClickSound : public MenuFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickSound, OnlyWithSoundOnAndNotOnTheWeakestDevice) {
    const ClickCase& c = GetParam();
    PrefStore::SetInt(keys::LowerDvc, c.lowerDvc);
    PrefStore::SetInt(keys::SoundStatus, c.soundStatus);
    BuildMenu();
    EXPECT_EQ(sound->enabled(), c.lowerDvc != 1);
    menu->BoatSelectPlus_Click();
    menu->BoatSelectMinus_Click();
    menu->NewBoat1Mat4_Click();
    menu->NewBoat1Mat3_Click();  // no other applier clicks
    menu->SpeederMat2_Click();
    // The two arrows and NewBoat1Mat4 make three clicks; the other two appliers add none.
    EXPECT_EQ(sound->oneShots, c.expectedClicks);
    // On the silent rows nothing has played, so there is no last clip or volume to compare.
    if (c.expectedClicks) {
        EXPECT_EQ(sound->lastClip, menu->btn_click);
        EXPECT_EQ(sound->lastVolume, 1.f);
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceAndSound, ClickSound,
                         ::testing::Values(ClickCase{0, 0, 3}, ClickCase{2, 0, 3}, ClickCase{1, 0, 0},
                                           ClickCase{0, 1, 0}),
                         [](const auto& i) {
                             return testing_support::ParamName("class", i.param.lowerDvc, "sound", i.param.soundStatus);
                         });

TEST_F(MenuFixture, ShowcaseFollowsAnOwnershipChangeWithinATenthOfASecond) {
    BuildMenu();
    menu->BoatSelCounter = 4;
    // No handler runs after the counter is set, so only the menu's own periodic refresh can bring
    // up the Buy button.
    h.StepSeconds(0.3f);
    EXPECT_TRUE(Shown(menu->BoatBuyBtn));
    PrefStore::SetInt(keys::BoatPurchased[4], 1);
    // Just over a tenth of a second, so that at least one refresh falls after the ownership
    // change.
    h.StepSeconds(0.11f);
    EXPECT_FALSE(Shown(menu->BoatBuyBtn));
    EXPECT_TRUE(Shown(menu->BoatSelectBtn));
}

}  // namespace menu_test
