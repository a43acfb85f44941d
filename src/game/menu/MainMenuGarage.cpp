// The garage of the main menu: the boat showcase, buying and confirming a
// boat, and the 36 paint appliers (four paints for each of the nine boats).
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {
void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

bool MainMenuTiderunnerz::BoatOwned(int boat) {
    if (boat == 1) return true;
    if (boat < 2 || boat > 9) return false;
    return PrefStore::GetInt(keys::BoatPurchased[boat]) == 1;
}

GameObject* MainMenuTiderunnerz::BoatModel(int boat) const {
    const Ref<GameObject>* models[] = {&Boat_1, &Boat_2, &Boat_3, &Boat_4, &Boat_5, &Boat_6, &Boat_7, &Boat_8, &Boat_9};
    return boat >= 1 && boat <= 9 ? models[boat - 1]->get() : nullptr;
}

GameObject* MainMenuTiderunnerz::BoatPriceLabel(int boat) const {
    const Ref<GameObject>* labels[] = {&Boat2PriceText, &Boat3PriceText, &Boat4PriceText, &Boat5PriceText,
                                       &Boat6PriceText, &Boat7PriceText, &Boat8PriceText, &Boat9PriceText};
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
    static const std::string none;
    return boat >= 1 && boat <= 9 ? *names[boat - 1] : none;
}

PaintMaterial* MainMenuTiderunnerz::MaterialOf(int boat, int paint) {
    PaintMaterial* m[9][4] = {{&SpeederMatObj1, &SpeederMatObj2, &SpeederMatObj3, &SpeederMatObj4},
                              {&RocketMatObj1, &RocketMatObj2, &RocketMatObj3, &RocketMatObj4},
                              {&RacerMatObj1, &RacerMatObj2, &RacerMatObj3, &RacerMatObj4},
                              {&NewBoat1MatObj1, &NewBoat1MatObj2, &NewBoat1MatObj3, &NewBoat1MatObj4},
                              {&NewBoat2MatObj1, &NewBoat2MatObj2, &NewBoat2MatObj3, &NewBoat2MatObj4},
                              {&NewBoat3MatObj1, &NewBoat3MatObj2, &NewBoat3MatObj3, &NewBoat3MatObj4},
                              {&NewBoat4MatObj1, &NewBoat4MatObj2, &NewBoat4MatObj3, &NewBoat4MatObj4},
                              {&NewBoat5MatObj1, &NewBoat5MatObj2, &NewBoat5MatObj3, &NewBoat5MatObj4},
                              {&JetskiBoat9MatObj1, &JetskiBoat9MatObj2, &JetskiBoat9MatObj3, &JetskiBoat9MatObj4}};
    if (boat < 1 || boat > 9 || paint < 1 || paint > 4) return nullptr;
    return m[boat - 1][paint - 1];
}

// --- Showcase ----------------------------------------------------------------

void MainMenuTiderunnerz::BoatSelectionMethod() {
    const int n = BoatSelCounter;
    if (n < 1 || n > 9) return;
    if (n == 1) {
        SetActive(BoatNextBtn.get(), true);
        SetActive(BoatPreviousBtn.get(), false);
        SetActive(BoatSelectBtn.get(), true);
        SetActive(BoatModifyBtn.get(), true);
        SetActive(BoatBuyBtn.get(), false);
        for (int b = 2; b <= 9; ++b) SetActive(BoatPriceLabel(b), false);
    } else {
        const bool owned = BoatOwned(n);
        SetActive(BoatSelectBtn.get(), owned);
        SetActive(BoatModifyBtn.get(), owned);
        SetActive(BoatBuyBtn.get(), !owned);
        SetActive(BoatPriceLabel(n), !owned);
        SetActive(BoatPreviousBtn.get(), true);
        SetActive(BoatNextBtn.get(), n <= 8);
    }
    for (int b = 1; b <= 9; ++b) SetActive(BoatModel(b), b == n);
    for (int b = 1; b <= 9; ++b) SetActive(BoatSwatchGroup(b), b == n);
}

void MainMenuTiderunnerz::BoatSelectPlus_Click() {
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
    if (n >= 2 && n <= 9 && cash >= kBoatPrices[n]) {
        PrefStore::SetInt(keys::BoatPurchased[n], 1);
        PrefStore::SetInt(keys::CashDB, cash - kBoatPrices[n]);
        SetActive(BoatSelectBtn.get(), true);
        SetActive(BoatModifyBtn.get(), true);
        SetActive(BoatBuyBtn.get(), false);
        SetActive(BoatPriceLabel(n), false);
        RefreshCash();
        Log::Info("garage: boat {} bought for {}", n, kBoatPrices[n]);
        return;
    }
    SetActive(NotEnoughCash.get(), true);
    RefreshCash();
}

void MainMenuTiderunnerz::BoatSelect_Click() {
    ShowRaceFlowPanel(MenuPanel.get());
    SetActive(BoatSelectionPanel.get(), false);
    SetActive(MenuCamera.get(), true);
    SetActive(BoatSelectionCamera.get(), false);
    const int n = BoatSelCounter;
    if (n >= 1 && n <= 9) {
        PrefStore::SetString(keys::PlayerVehicle, ResourceNameOf(n));
        PrefStore::SetInt(keys::Key(keys::PlyerMatSelDB, n), PaintCounterOf(n));
    }
    PrefStore::SetInt(keys::SelectedBoat, n);
}

// --- Paint -------------------------------------------------------------------

void MainMenuTiderunnerz::ApplyToObjects(std::vector<Ref<GameObject>>& targets, const PaintMaterial& m) {
    for (auto& t : targets) {
        if (!t) continue;
        auto* r = t->GetComponent<PaintRenderer>();
        if (!r) continue;
        if (r->materials().empty())
            r->materials().push_back(m);
        else
            r->materials()[0] = m;
    }
}

void MainMenuTiderunnerz::ApplyToSlots(PaintRenderer* renderer, const PaintMaterial& m, int slots) {
    if (!renderer) return;
    std::vector<PaintMaterial> list = renderer->materials();
    if (static_cast<int>(list.size()) < slots) list.resize(static_cast<size_t>(slots), m);
    for (int i = 0; i < slots; ++i) list[static_cast<size_t>(i)] = m;
    renderer->SetMaterials(std::move(list));
}

int MainMenuTiderunnerz::PaintCounterOf(int boat) const {
    switch (boat) {
        case 1:
            return SpeederBoatMatSelCounter;
        case 2:
            return RocketBoatMatSelCounter;
        case 3:
            return RacerBoatMatSelCounter;
        case 4:
            return NewBoat1MatSelCounter;
        case 5:
            return NewBoat2MatSelCounter;
        case 6:
            return NewBoat3MatSelCounter;
        case 7:
            return NewBoat4MatSelCounter;
        case 8:
            return NewBoat5MatSelCounter;
        case 9:
            return JetskiBoat9MatSelCounter;
        default:
            return 0;
    }
}

bool MainMenuTiderunnerz::ApplyPaint(int boat, int paint) {
    if (paint < 1 || paint > 4) return false;
    switch (boat * 10 + paint) {
        case 11:
            SpeederMat1_Click();
            return true;
        case 12:
            SpeederMat2_Click();
            return true;
        case 13:
            SpeederMat3_Click();
            return true;
        case 14:
            SpeederMat4_Click();
            return true;
        case 21:
            RocketMat1_Click();
            return true;
        case 22:
            RocketMat2_Click();
            return true;
        case 23:
            RocketMat3_Click();
            return true;
        case 24:
            RocketMat4_Click();
            return true;
        case 31:
            RacerMat1_Click();
            return true;
        case 32:
            RacerMat2_Click();
            return true;
        case 33:
            RacerMat3_Click();
            return true;
        case 34:
            RacerMat4_Click();
            return true;
        case 41:
            NewBoat1Mat1_Click();
            return true;
        case 42:
            NewBoat1Mat2_Click();
            return true;
        case 43:
            NewBoat1Mat3_Click();
            return true;
        case 44:
            NewBoat1Mat4_Click();
            return true;
        case 51:
            NewBoat2Mat1_Click();
            return true;
        case 52:
            NewBoat2Mat2_Click();
            return true;
        case 53:
            NewBoat2Mat3_Click();
            return true;
        case 54:
            NewBoat2Mat4_Click();
            return true;
        case 61:
            NewBoat3Mat1_Click();
            return true;
        case 62:
            NewBoat3Mat2_Click();
            return true;
        case 63:
            NewBoat3Mat3_Click();
            return true;
        case 64:
            NewBoat3Mat4_Click();
            return true;
        case 71:
            NewBoat4Mat1_Click();
            return true;
        case 72:
            NewBoat4Mat2_Click();
            return true;
        case 73:
            NewBoat4Mat3_Click();
            return true;
        case 74:
            NewBoat4Mat4_Click();
            return true;
        case 81:
            NewBoat5Mat1_Click();
            return true;
        case 82:
            NewBoat5Mat2_Click();
            return true;
        case 83:
            NewBoat5Mat3_Click();
            return true;
        case 84:
            NewBoat5Mat4_Click();
            return true;
        case 91:
            JetSkiBoat9Mat1_Click();
            return true;
        case 92:
            JetSkiBoat9Mat2_Click();
            return true;
        case 93:
            JetSkiBoat9Mat3_Click();
            return true;
        case 94:
            JetSkiBoat9Mat4_Click();
            return true;
        default:
            return false;
    }
}

void MainMenuTiderunnerz::SetBoatMaterialsInStart() {
    const int s = PrefStore::GetInt(keys::SelectedBoat);
    if (s < 1 || s > 9) return;
    const int paint = PrefStore::GetInt(keys::Key(keys::PlyerMatSelDB, s));
    if (paint >= 1 && paint <= 4) ApplyPaint(s, paint);
}

void MainMenuTiderunnerz::SpeederMat1_Click() {
    ApplyToObjects(SpeederBoat1Materials, SpeederMatObj1);
    SpeederBoatMatSelCounter = 1;
}
void MainMenuTiderunnerz::SpeederMat2_Click() {
    ApplyToObjects(SpeederBoat1Materials, SpeederMatObj2);
    SpeederBoatMatSelCounter = 2;
}
void MainMenuTiderunnerz::SpeederMat3_Click() {
    ApplyToObjects(SpeederBoat1Materials, SpeederMatObj3);
    SpeederBoatMatSelCounter = 3;
}
void MainMenuTiderunnerz::SpeederMat4_Click() {
    ApplyToObjects(SpeederBoat1Materials, SpeederMatObj4);
    SpeederBoatMatSelCounter = 4;
}

void MainMenuTiderunnerz::RocketMat1_Click() {
    ApplyToObjects(RocketBoat2Materials, RocketMatObj1);
    RocketBoatMatSelCounter = 1;
}
void MainMenuTiderunnerz::RocketMat2_Click() {
    ApplyToObjects(RocketBoat2Materials, RocketMatObj2);
    RocketBoatMatSelCounter = 2;
}
void MainMenuTiderunnerz::RocketMat3_Click() {
    ApplyToObjects(RocketBoat2Materials, RocketMatObj3);
    RocketBoatMatSelCounter = 3;
}
void MainMenuTiderunnerz::RocketMat4_Click() {
    ApplyToObjects(RocketBoat2Materials, RocketMatObj4);
    RocketBoatMatSelCounter = 4;
}

void MainMenuTiderunnerz::RacerMat1_Click() {
    ApplyToObjects(RacerBoat3Materials, RacerMatObj1);
    RacerBoatMatSelCounter = 1;
}
void MainMenuTiderunnerz::RacerMat2_Click() {
    ApplyToObjects(RacerBoat3Materials, RacerMatObj2);
    RacerBoatMatSelCounter = 2;
}
void MainMenuTiderunnerz::RacerMat3_Click() {
    ApplyToObjects(RacerBoat3Materials, RacerMatObj3);
    RacerBoatMatSelCounter = 3;
}
void MainMenuTiderunnerz::RacerMat4_Click() {
    ApplyToObjects(RacerBoat3Materials, RacerMatObj4);
    RacerBoatMatSelCounter = 4;
}

void MainMenuTiderunnerz::NewBoat1Mat1_Click() {
    ApplyToObjects(NewBoat1Materials, NewBoat1MatObj1);
    NewBoat1MatSelCounter = 1;
}
void MainMenuTiderunnerz::NewBoat1Mat2_Click() {
    ApplyToObjects(NewBoat1Materials, NewBoat1MatObj2);
    NewBoat1MatSelCounter = 2;
}
void MainMenuTiderunnerz::NewBoat1Mat3_Click() {
    ApplyToObjects(NewBoat1Materials, NewBoat1MatObj3);
    NewBoat1MatSelCounter = 3;
}
void MainMenuTiderunnerz::NewBoat1Mat4_Click() {
    ApplyToObjects(NewBoat1Materials, NewBoat1MatObj4);
    NewBoat1MatSelCounter = 4;
    PlayClickSound();
}

void MainMenuTiderunnerz::NewBoat2Mat1_Click() {
    ApplyToObjects(NewBoat2Materials, NewBoat2MatObj1);
    NewBoat2MatSelCounter = 1;
}
void MainMenuTiderunnerz::NewBoat2Mat2_Click() {
    ApplyToObjects(NewBoat2Materials, NewBoat2MatObj2);
    NewBoat2MatSelCounter = 2;
}
void MainMenuTiderunnerz::NewBoat2Mat3_Click() {
    ApplyToObjects(NewBoat2Materials, NewBoat2MatObj3);
    NewBoat2MatSelCounter = 3;
}
void MainMenuTiderunnerz::NewBoat2Mat4_Click() {
    ApplyToObjects(NewBoat2Materials, NewBoat2MatObj4);
    NewBoat2MatSelCounter = 4;
}

void MainMenuTiderunnerz::NewBoat3Mat1_Click() {
    ApplyToSlots(NewBoat3Materials.get(), NewBoat3MatObj1, 2);
    NewBoat3MatSelCounter = 1;
}
void MainMenuTiderunnerz::NewBoat3Mat2_Click() {
    ApplyToSlots(NewBoat3Materials.get(), NewBoat3MatObj2, 2);
    NewBoat3MatSelCounter = 2;
}
void MainMenuTiderunnerz::NewBoat3Mat3_Click() {
    ApplyToSlots(NewBoat3Materials.get(), NewBoat3MatObj3, 2);
    NewBoat3MatSelCounter = 3;
}
void MainMenuTiderunnerz::NewBoat3Mat4_Click() {
    ApplyToSlots(NewBoat3Materials.get(), NewBoat3MatObj4, 2);
    NewBoat3MatSelCounter = 4;
}

void MainMenuTiderunnerz::NewBoat4Mat1_Click() {
    ApplyToObjects(NewBoat4Materials, NewBoat4MatObj1);
    NewBoat4MatSelCounter = 1;
}
void MainMenuTiderunnerz::NewBoat4Mat2_Click() {
    ApplyToObjects(NewBoat4Materials, NewBoat4MatObj2);
    NewBoat4MatSelCounter = 2;
}
void MainMenuTiderunnerz::NewBoat4Mat3_Click() {
    ApplyToObjects(NewBoat4Materials, NewBoat4MatObj3);
    NewBoat4MatSelCounter = 3;
}
void MainMenuTiderunnerz::NewBoat4Mat4_Click() {
    ApplyToObjects(NewBoat4Materials, NewBoat4MatObj4);
    NewBoat4MatSelCounter = 4;
}

void MainMenuTiderunnerz::NewBoat5Mat1_Click() {
    ApplyToSlots(NewBoat5Materials.get(), NewBoat5MatObj1, 2);
    NewBoat5MatSelCounter = 1;
}
void MainMenuTiderunnerz::NewBoat5Mat2_Click() {
    ApplyToSlots(NewBoat5Materials.get(), NewBoat5MatObj2, 2);
    NewBoat5MatSelCounter = 2;
}
void MainMenuTiderunnerz::NewBoat5Mat3_Click() {
    ApplyToSlots(NewBoat5Materials.get(), NewBoat5MatObj3, 2);
    NewBoat5MatSelCounter = 3;
}
void MainMenuTiderunnerz::NewBoat5Mat4_Click() {
    ApplyToSlots(NewBoat5Materials.get(), NewBoat5MatObj4, 2);
    NewBoat5MatSelCounter = 4;
}

void MainMenuTiderunnerz::JetSkiBoat9Mat1_Click() {
    ApplyToSlots(JetskiBoat9Materials.get(), JetskiBoat9MatObj1, 1);
    JetskiBoat9MatSelCounter = 1;
}
void MainMenuTiderunnerz::JetSkiBoat9Mat2_Click() {
    ApplyToSlots(JetskiBoat9Materials.get(), JetskiBoat9MatObj2, 1);
    JetskiBoat9MatSelCounter = 2;
}
void MainMenuTiderunnerz::JetSkiBoat9Mat3_Click() {
    ApplyToSlots(JetskiBoat9Materials.get(), JetskiBoat9MatObj3, 1);
    JetskiBoat9MatSelCounter = 3;
}
void MainMenuTiderunnerz::JetSkiBoat9Mat4_Click() {
    ApplyToSlots(JetskiBoat9Materials.get(), JetskiBoat9MatObj4, 1);
    JetskiBoat9MatSelCounter = 4;
}

}  // namespace game
