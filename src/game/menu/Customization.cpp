/*
 * Manages paint swatches per boat, with unlock flags and cash held in PrefStore and the boat
 * number taken from the menu. Selecting a swatch only moves the highlight and swaps the use and
 * unlock buttons; UnlockMaterial pays for the swatch in materialIndex, and UseMaterial has the
 * menu apply it. materialOnBackcounter remembers the last swatch applied that way, and BackButton
 * applies it again.
 */
#include "game/menu/Customization.h"

#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wiring.h"

namespace game {

using namespace engine;

bool Customization::SwatchUnlocked(int swatch, int boat) {
    return PrefStore::GetInt(keys::Key(keys::SetMaterial, swatch, boat)) == 1;
}

// Without a menu this gives 0, which SelectorOf and SwatchesOf answer with null, so no highlight
// moves.
int Customization::CurrentBoat() const { return menuScript ? menuScript->BoatSelCounter : 0; }

RectTransform* Customization::SelectorOf(int boat) const {
    const Ref<RectTransform>* s[] = {&selector1, &selector2, &selector3, &selector4, &selector5,
                                     &selector6, &selector7, &selector8, &selector9};
    return boat >= 1 && boat <= 9 ? s[boat - 1]->get() : nullptr;
}

std::vector<Ref<GameObject>>* Customization::SwatchesOf(int boat) {
    std::vector<Ref<GameObject>>* s[] = {&boatOneImages,   &boatTwoImages,   &boatThreeImages,
                                         &boatFourImages,  &boatFiveImages,  &boatSixImages,
                                         &boatSevenImages, &boatEightImages, &boatNineImages};
    return boat >= 1 && boat <= 9 ? s[boat - 1] : nullptr;
}

void Customization::MoveSelector(int boat, int swatch) {
    RectTransform* selector = SelectorOf(boat);
    auto* swatches = SwatchesOf(boat);
    if (!selector || !swatches || swatch < 0 || swatch >= static_cast<int>(swatches->size())) return;
    GameObject* target = (*swatches)[static_cast<size_t>(swatch)].get();
    if (!target) return;
    // Anchored positions are relative to the anchors, so the frame lands on the swatch only while
    // both share the same parent and anchors.
    if (auto* rt = target->GetComponent<RectTransform>()) selector->anchoredPosition = rt->anchoredPosition;
}

void Customization::ShowUseOrUnlock() {
    const bool unlocked = SwatchUnlocked(materialIndex, CurrentBoat());
    SetActive(useButton, unlocked);
    SetActive(unlockButton, !unlocked);
}

void Customization::OnFirstActive() {
    std::vector<Wire> wires = {Wire::Of("menuScript", menuScript), Wire::Of("unlockButton", unlockButton),
                               Wire::Of("useButton", useButton), Wire::Of("paintPanel", paintPanel)};
    const char* rows[] = {"boatOneImages", "boatTwoImages",   "boatThreeImages", "boatFourImages", "boatFiveImages",
                          "boatSixImages", "boatSevenImages", "boatEightImages", "boatNineImages"};
    for (int boat = 1; boat <= 9; ++boat) {
        wires.push_back(Wire::Of("selector" + std::to_string(boat), SelectorOf(boat)));
        wires.push_back(Wire::Of(rows[boat - 1], *SwatchesOf(boat)));
    }
    ReportUnwired(*this, "Customization", wires);
    materialIndex = 0;
    materialOnBackcounter = 0;
    // Marks swatch 0 as unlocked for each of the nine boats, so there is a paint to use without
    // paying.
    for (int boat = 1; boat <= 9; ++boat) PrefStore::SetInt(keys::Key(keys::SetMaterial, 0, boat), 1);
}

void Customization::PaintPanelActivation() {
    const int boat = CurrentBoat();
    if (boat >= 1 && boat <= static_cast<int>(paintPanel.size()))
        SetActive(paintPanel[static_cast<size_t>(boat - 1)], true);
    ShowUseOrUnlock();
}

void Customization::SelectMaterial(int index) {
    MoveSelector(CurrentBoat(), index);
    // Must be set before ShowUseOrUnlock, which looks up the flag for materialIndex.
    materialIndex = index;
    ShowUseOrUnlock();
}

void Customization::UnlockMaterial() {
    const int cash = PrefStore::GetInt(keys::CashDB);
    // Exactly 500 is enough and leaves 0; 499 shows the notice and changes nothing stored.
    if (cash < kUnlockPrice) {
        if (menuScript) SetActive(menuScript->NotEnoughCash, true);
        return;
    }
    PrefStore::SetInt(keys::Key(keys::SetMaterial, materialIndex, CurrentBoat()), 1);
    SetActive(useButton, true);
    SetActive(unlockButton, false);
    PrefStore::SetInt(keys::CashDB, cash - kUnlockPrice);
    if (menuScript && menuScript->CashText) menuScript->CashText->SetText(std::to_string(cash - kUnlockPrice));
}

void Customization::UseMaterial() {
    if (!menuScript || materialIndex < 0 || materialIndex > 3) return;
    // Swatch 0 is paint 1 for the menu. The index is remembered only if ApplyPaint reports
    // success, so BackButton does not return to a paint that was refused.
    if (menuScript->ApplyPaint(CurrentBoat(), materialIndex + 1)) materialOnBackcounter = materialIndex;
}

void Customization::BackButton() {
    for (auto& panel : paintPanel) SetActive(panel, false);
    if (menuScript) menuScript->ApplyPaint(CurrentBoat(), materialOnBackcounter + 1);
    // The selection and the highlights of all boats go back to swatch 0 together, so the next
    // visit starts with both in step.
    materialIndex = 0;
    for (int boat = 1; boat <= 9; ++boat) MoveSelector(boat, 0);
}

}  // namespace game
