// The garage of the main menu: the boat showcase, buying a boat with cash and
// confirming the boat (and its paint) for the races.
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/race/RaceSetup.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

bool MainMenuTiderunnerz::BoatOwned(int boat) {
    // Boat 1 is owned from the start and has no purchase to look up. The range test below must
    // come before the key table is indexed.
    if (boat == 1) return true;
    if (boat < 2 || boat > 9) return false;
    return PrefStore::GetInt(keys::BoatPurchased[boat]) == 1;
}

GameObject* MainMenuTiderunnerz::BoatModel(int boat) const {
    const Ref<GameObject>* models[] = {&Boat_1, &Boat_2, &Boat_3, &Boat_4, &Boat_5, &Boat_6, &Boat_7, &Boat_8, &Boat_9};
    // Boats count from 1 and the table from 0. Out of range gives nullptr, as in the lookups
    // below.
    return boat >= 1 && boat <= 9 ? models[boat - 1]->get() : nullptr;
}

GameObject* MainMenuTiderunnerz::BoatPriceLabel(int boat) const {
    const Ref<GameObject>* labels[] = {&Boat2PriceText, &Boat3PriceText, &Boat4PriceText, &Boat5PriceText,
                                       &Boat6PriceText, &Boat7PriceText, &Boat8PriceText, &Boat9PriceText};
    // Boat 1 has no price label, so the table starts with boat 2: boat 9 is at index 7.
    return boat >= 2 && boat <= 9 ? labels[boat - 2]->get() : nullptr;
}

GameObject* MainMenuTiderunnerz::BoatSwatchGroup(int boat) const {
    const Ref<GameObject>* groups[] = {&BoatCustomizeBtns_1, &BoatCustomizeBtns_2, &BoatCustomizeBtns_3,
                                       &BoatCustomizeBtns_4, &BoatCustomizeBtns_5, &BoatCustomizeBtns_6,
                                       &BoatCustomizeBtns_7, &BoatCustomizeBtns_8, &BoatCustomizeBtns_9};
    return boat >= 1 && boat <= 9 ? groups[boat - 1]->get() : nullptr;
}

const std::string& MainMenuTiderunnerz::ResourceNameOf(int boat) const {
    const std::string* names[] = {&ResourceName1, &ResourceName2, &ResourceName3, &ResourceName4, &ResourceName5,
                                  &ResourceName6, &ResourceName7, &ResourceName8, &ResourceName9};
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    return boat >= 1 && boat <= 9 ? *names[boat - 1] : none;
}

// --- Showcase ----------------------------------------------------------------

void MainMenuTiderunnerz::BoatSelectionMethod() {
    const int n = BoatSelCounter;
    // An out-of-range counter leaves the showcase as it was.
    if (n < 1 || n > 9) return;
    if (n == 1) {
        SetActive(BoatNextBtn, true);
        SetActive(BoatPreviousBtn, false);
        SetActive(BoatSelectBtn, true);
        SetActive(BoatModifyBtn, true);
        SetActive(BoatBuyBtn, false);
        for (int b = 2; b <= 9; ++b) SetActive(BoatPriceLabel(b), false);
    } else {
        // Ownership decides between two sets of controls: select and modify for an owned boat, buy
        // and price for any other.
        const bool owned = BoatOwned(n);
        SetActive(BoatSelectBtn, owned);
        SetActive(BoatModifyBtn, owned);
        SetActive(BoatBuyBtn, !owned);
        SetActive(BoatPriceLabel(n), !owned);
        SetActive(BoatPreviousBtn, true);
        // Boat 9 is the last, so it has no next button.
        SetActive(BoatNextBtn, n <= 8);
    }
    // One model and one swatch group stay on, those of boat n; the other eight of each go off.
    for (int b = 1; b <= 9; ++b) SetActive(BoatModel(b), b == n);
    for (int b = 1; b <= 9; ++b) SetActive(BoatSwatchGroup(b), b == n);
}

void MainMenuTiderunnerz::BoatSelectPlus_Click() {
    // The counter stops at 9 here and at 1 in BoatSelectMinus_Click; at the end of the row the
    // press still redraws and clicks.
    if (BoatSelCounter < 9) ++BoatSelCounter;
    BoatSelectionMethod();
    PlayClickSound();
}

void MainMenuTiderunnerz::BoatSelectMinus_Click() {
    if (BoatSelCounter > 1) --BoatSelCounter;
    BoatSelectionMethod();
    PlayClickSound();
}

void MainMenuTiderunnerz::BoatBuyBtn_Click() {
    const int n = BoatSelCounter;
    const int cash = PrefStore::GetInt(keys::CashDB);
    // The range tests come first because n indexes the price table. Cash equal to the price is
    // enough and leaves 0.
    if (n >= 2 && n <= 9 && cash >= kBoatPrices[n]) {
        PrefStore::SetInt(keys::BoatPurchased[n], 1);
        PrefStore::SetInt(keys::CashDB, cash - kBoatPrices[n]);
        // Brings the controls to the state BoatSelectionMethod gives an owned boat, without
        // redrawing the models.
        SetActive(BoatSelectBtn, true);
        SetActive(BoatModifyBtn, true);
        SetActive(BoatBuyBtn, false);
        SetActive(BoatPriceLabel(n), false);
        RefreshCash();
        Log::Info("garage: boat {} bought for {}", n, kBoatPrices[n]);
        return;
    }
    // Any refused purchase ends here, with nothing written to the store.
    SetActive(NotEnoughCash, true);
    RefreshCash();
}

void MainMenuTiderunnerz::BoatSelect_Click() {
    // Leaves the garage: panel and camera are both switched back to the menu's before the choice
    // is stored.
    ShowRaceFlowPanel(MenuPanel);
    SetActive(BoatSelectionPanel, false);
    SetActive(MenuCamera, true);
    SetActive(BoatSelectionCamera, false);
    RaceSetup chosen;
    chosen.boat = BoatSelCounter;
    // The paint comes from the counter PaintBoat last set for this boat, so this is the point
    // where a paint tried on in the garage gets stored.
    chosen.paint = PaintCounterOf(chosen.boat);
    // Only boats 1..9 have a race template and a paint key.
    if (chosen.boat >= 1 && chosen.boat <= 9) {
        // The resource name, the paint and the boat number are separate entries and have to
        // describe the same boat.
        PrefStore::SetString(keys::PlayerVehicle, ResourceNameOf(chosen.boat));
        chosen.Write(RaceSetup::PaintPart);
    }
    chosen.Write(RaceSetup::BoatPart);
}

}  // namespace game
