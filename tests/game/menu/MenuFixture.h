/*
 * Builds a complete main menu for tests and keeps raw pointers to the parts that tests read or
 * press. A test seeds PrefStore first and then calls BuildMenu, which wires the menu, the paint
 * component and the unlock notice inside one harness build and runs one step, so start-up results
 * can be read straight away. From there, tests call the menu's handlers directly and check visible
 * objects and stored values through the small helpers. Boats are numbered 1 to 9, while the wiring
 * arrays start at 0, so the loops subtract an offset when they fill them.
 */
#pragma once
// A small menu for tests: the controller with its panels, labels, showcase
// boats (each with paint slots), swatch rows and the paint panel component.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/Customization.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/menu/NewBoatUnlockInform.h"
#include "game/state/PrefKeys.h"
#include "support/SceneHarness.h"

namespace menu_test {

using engine::GameObject;
using engine::PrefStore;
namespace keys = game::keys;

// Gives each boat and paint pair its own colour, so a mix-up of boat or paint shows in a
// comparison: boat 3 with paint 2 yields {0.3, 0.2, 0.5, 1}. Blue is fixed at 0.5, which also
// keeps these colours apart from the black the boats start with.
inline engine::Vector4 PaintColour(int boat, int paint) {
    return {static_cast<float>(boat) / 10.f, static_cast<float>(paint) / 10.f, 0.5f, 1.f};
}

class MenuFixture : public ::testing::Test {
protected:
    // Builds the menu; `before` runs first (to seed stored keys).
    void BuildMenu() {
        // Keys that should affect the opening state must be stored before this call, because the
        // start-up results are already in place when BuildMenu returns.
        h.Build([this] {
            root = h.Create("Menu");
            menu = root->AddComponent<game::MainMenuTiderunnerz>();
            sound = root->AddComponent<game::ClickSoundSource>();
            menu->BtnClickSounds = sound;
            auto panel = [this](const char* name) { return h.Create(name, root); };
            menu->MenuPanel = panel("MenuPanel");
            menu->RaceModesPanel = panel("RaceModesPanel");
            menu->RaceRulesPanel = panel("RaceRulesPanel");
            menu->RaceDifficultyPanel = panel("RaceDifficultyPanel");
            menu->EasyRaceSelectionPanel = panel("EasyRaceSelectionPanel");
            menu->MediumRaceSelectionPanel = panel("MediumRaceSelectionPanel");
            menu->HardRaceSelectionPanel = panel("HardRaceSelectionPanel");
            menu->BoatSelectionPanel = panel("BoatSelectionPanel");
            menu->PlayerNamePanel = panel("PlayerNamePanel");
            menu->OptionPanel = panel("OptionPanel");
            menu->LoadingPanel = panel("LoadingPanel");
            menu->AchievemntPanel = panel("AchievemntPanel");
            menu->SocialPanel = panel("SocialPanel");
            menu->QuitPanel = panel("QuitPanel");
            // Starts hidden, so a test that later finds it visible knows that a handler opened it.
            menu->QuitPanel->SetActive(false);
            menu->CashText = panel("CashText")->AddComponent<engine::Text>();
            menu->LapText = panel("LapText")->AddComponent<engine::Text>();
            menu->AiRacerText = panel("AiRacerText")->AddComponent<engine::Text>();
            menu->NotEnoughCash = panel("NotEnoughCash");
            menu->NotEnoughCash->SetActive(false);
            menu->MenuCamera = panel("MenuCamera");
            menu->BoatSelectionCamera = panel("BoatSelectionCamera");
            menu->EnterPlyerName = panel("EnterPlyerName")->AddComponent<engine::InputField>();
            menu->ProfessionalAchiveLock = panel("ProLock");
            menu->ExpertAchiveLock = panel("ExpLock");
            menu->LegendaryAchiveLock = panel("LegLock");
            menu->ProfessionalAchiveUnLock = panel("ProUnlock");
            menu->ExpertAchiveUnLock = panel("ExpUnlock");
            menu->LegendaryAchiveUnLock = panel("LegUnlock");
            // The unlocked badges begin hidden, so one that is visible after the achievement check
            // was switched on by the menu.
            for (auto* g : {menu->ProfessionalAchiveUnLock.get(), menu->ExpertAchiveUnLock.get(),
                            menu->LegendaryAchiveUnLock.get()})
                g->SetActive(false);
            menu->BoatSelectBtn = panel("BoatSelectBtn");
            menu->BoatBuyBtn = panel("BoatBuyBtn");
            menu->BoatModifyBtn = panel("BoatModifyBtn");
            menu->BoatNextBtn = panel("BoatNextBtn");
            menu->BoatPreviousBtn = panel("BoatPreviousBtn");
            engine::Ref<GameObject>* prices[] = {&menu->Boat2PriceText, &menu->Boat3PriceText, &menu->Boat4PriceText,
                                                 &menu->Boat5PriceText, &menu->Boat6PriceText, &menu->Boat7PriceText,
                                                 &menu->Boat8PriceText, &menu->Boat9PriceText};
            // Boat 1 has no price label, so the array starts at boat 2: b = 2 fills prices[0] and
            // b = 9 fills prices[7]. The temporary string lives until the full expression ends,
            // which keeps c_str() valid during the call.
            for (int b = 2; b <= 9; ++b) *prices[b - 2] = panel(("Price" + std::to_string(b)).c_str());
            engine::Ref<GameObject>* models[] = {&menu->Boat_1, &menu->Boat_2, &menu->Boat_3,
                                                 &menu->Boat_4, &menu->Boat_5, &menu->Boat_6,
                                                 &menu->Boat_7, &menu->Boat_8, &menu->Boat_9};
            engine::Ref<GameObject>* groups[] = {
                &menu->BoatCustomizeBtns_1, &menu->BoatCustomizeBtns_2, &menu->BoatCustomizeBtns_3,
                &menu->BoatCustomizeBtns_4, &menu->BoatCustomizeBtns_5, &menu->BoatCustomizeBtns_6,
                &menu->BoatCustomizeBtns_7, &menu->BoatCustomizeBtns_8, &menu->BoatCustomizeBtns_9};
            std::string* names[] = {&menu->ResourceName1, &menu->ResourceName2, &menu->ResourceName3,
                                    &menu->ResourceName4, &menu->ResourceName5, &menu->ResourceName6,
                                    &menu->ResourceName7, &menu->ResourceName8, &menu->ResourceName9};
            for (int b = 1; b <= 9; ++b) {
                GameObject* boat = panel(("Boat_" + std::to_string(b)).c_str());
                *models[b - 1] = boat;
                // Indexed by boat number, so renderers[0] stays null. The loop has to run before
                // the material fields are wired below, because three of them take a renderer from
                // this array.
                renderers[b] = boat->AddComponent<game::PaintRenderer>();
                // Two black slots per boat: a repaint of either one is visible, and slot indexes
                // above 1 do not exist.
                renderers[b]->SetMaterials(
                    {game::PaintMaterial{"own", {0, 0, 0, 1}}, game::PaintMaterial{"own", {0, 0, 0, 1}}});
                *groups[b - 1] = panel(("Swatches" + std::to_string(b)).c_str());
                *names[b - 1] = "PlayerBoat" + std::to_string(b);
                // Writes through the pointer MaterialOf returns, so the paints land in the menu's
                // own storage. Both arguments count from 1.
                for (int p = 1; p <= 4; ++p) *menu->MaterialOf(b, p) = game::PaintMaterial{"", PaintColour(b, p)};
            }
            // The fields differ in type: boats 6, 8 and 9 take a PaintRenderer, while the other
            // six take a list holding the boat object.
            menu->SpeederBoat1Materials = {menu->Boat_1};
            menu->RocketBoat2Materials = {menu->Boat_2};
            menu->RacerBoat3Materials = {menu->Boat_3};
            menu->NewBoat1Materials = {menu->Boat_4};
            menu->NewBoat2Materials = {menu->Boat_5};
            menu->NewBoat3Materials = renderers[6];
            menu->NewBoat4Materials = {menu->Boat_7};
            menu->NewBoat5Materials = renderers[8];
            menu->JetskiBoat9Materials = renderers[9];
            menu->SondOffBtn = panel("SondOffBtn");
            menu->SondONBtn = panel("SondONBtn");
            menu->BackgroundMusic = panel("BackgroundMusic");
            // The "authored" sprite marks an image nobody has touched, so a test can tell it from
            // one set to the normal or the selected sprite.
            auto control = [&](const char* name) {
                GameObject* g = panel(name);
                g->AddComponent<engine::Image>()->sprite = "authored";
                return g;
            };
            menu->steering_btn = control("steering_btn");
            menu->Buttons_Btn = control("Buttons_Btn");
            menu->Tilt_btn = control("Tilt_btn");
            menu->Keyboard_btn = control("Keyboard_btn");
            // Hidden until a hardware key is seen; the keyboard test depends on this starting
            // state.
            menu->Keyboard_btn->SetActive(false);

            GameObject* paint = h.Create("Paint", root);
            custom = paint->AddComponent<game::Customization>();
            custom->menuScript = menu;
            custom->useButton = h.Create("Use", paint);
            custom->unlockButton = h.Create("Unlock", paint);
            std::vector<engine::Ref<GameObject>>* rows[] = {
                &custom->boatOneImages,   &custom->boatTwoImages,   &custom->boatThreeImages,
                &custom->boatFourImages,  &custom->boatFiveImages,  &custom->boatSixImages,
                &custom->boatSevenImages, &custom->boatEightImages, &custom->boatNineImages};
            engine::Ref<engine::RectTransform>* selectors[] = {
                &custom->selector1, &custom->selector2, &custom->selector3, &custom->selector4, &custom->selector5,
                &custom->selector6, &custom->selector7, &custom->selector8, &custom->selector9};
            for (int b = 1; b <= 9; ++b) {
                // One panel per boat, pushed in boat order, so boat b is found at paintPanel[b -
                // 1].
                GameObject* panelOfBoat = h.Create("PaintPanel" + std::to_string(b), paint);
                panelOfBoat->SetActive(false);
                custom->paintPanel.push_back(panelOfBoat);
                for (int s = 0; s < 4; ++s) {
                    GameObject* sw = h.Create("Swatch" + std::to_string(s), panelOfBoat);
                    // Swatches sit at x = 0, 100, 200 and 300, so the position of a selector tells
                    // which swatch it frames.
                    engine::RectTransform::Of(sw)->anchoredPosition = {100.f * static_cast<float>(s), 0.f};
                    rows[b - 1]->push_back(sw);
                }
                *selectors[b - 1] = engine::RectTransform::Of(h.Create("Selector", panelOfBoat));
            }
            GameObject* notice = h.Create("NewBoatUnlockMSG", root);
            notice->SetActive(false);
            inform = root->AddComponent<game::NewBoatUnlockInform>();
            inform->NewBoatUnlockMSG = notice;
        });
        // One step lets the components start, which is why tests can check texts and panels right
        // after BuildMenu.
        h.Step(1);
    }

    // A null reference counts as hidden, so EXPECT_FALSE(Shown(x)) also passes for a field that
    // was never assigned.
    bool Shown(const engine::Ref<GameObject>& g) const { return g && g->activeSelf(); }
    // Reads the stored balance, not the label; tests compare CashText separately when the display
    // matters.
    int Cash() const { return PrefStore::GetInt(keys::CashDB); }
    // The boat counts from 1 but the slot from 0. BuildMenu must have run, and the slot must be 0
    // or 1, since neither index is checked.
    engine::Vector4 SlotColour(int boat, int slot) const {
        return renderers[boat]->materials()[static_cast<size_t>(slot)].color;
    }

    testing_support::SceneHarness h;
    GameObject* root = nullptr;
    // Null until BuildMenu has run, which a looping test uses to build the menu just once.
    game::MainMenuTiderunnerz* menu = nullptr;
    game::ClickSoundSource* sound = nullptr;
    game::Customization* custom = nullptr;
    game::NewBoatUnlockInform* inform = nullptr;
    game::PaintRenderer* renderers[10] = {};
};

}  // namespace menu_test
