// The garage panel: orbit drag area, browse, buy, select and paint buttons,
// the price labels, each boat's swatch previews and the paint panel.
#include "scenes/menu/MenuScene.h"

#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customization.h"
#include "game/menu/NewBoatUnlockInform.h"
#include "game/menu/SmoothFollowMenu.h"

namespace scenes::menu_scene {

using namespace engine;

namespace {

// Dragging anywhere behind the buttons orbits the camera.
void BuildDragArea(MenuScene& s, GameObject* p) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* drag = s.ui.Panel("DragArea", p, Color::Clear(), true);
    auto* rot = drag->AddComponent<game::CameraRot>();
    rot->SmoothFollowCamera = m.BoatSelectionCamera->GetComponent<game::SmoothFollowMenu>();
    rot->CarCamObj = GameObject::Find("Showcase/CarCamObj");
    auto* trigger = drag->AddComponent<EventTrigger>();
    game::CameraRot* rotRaw = rot;
    trigger->AddListener(PointerEventType::PointerDown, [rotRaw](const PointerEventData&) { rotRaw->Click1(); });
    trigger->AddListener(PointerEventType::PointerUp, [rotRaw](const PointerEventData&) { rotRaw->click2(); });
}

// Browse, select, buy, paint and back.
void BuildShowcaseButtons(MenuScene& s, GameObject* p) {
    MainMenuTiderunnerz& m = *s.m;
    s.Title(p, "garage");
    m.BoatPreviousBtn = s.Btn("BoatPreviousBtn", p, "", {0.f, 0.5f}, {90.f, 0.f}, {110.f, 110.f},
                              s.Call([](auto& c) { c.BoatSelectMinus_Click(); }), "left")
                            ->gameObject();
    m.BoatNextBtn = s.Btn("BoatNextBtn", p, "", {1.f, 0.5f}, {-90.f, 0.f}, {110.f, 110.f},
                          s.Call([](auto& c) { c.BoatSelectPlus_Click(); }), "right")
                        ->gameObject();
    const Vector2 size{240.f, 72.f};
    m.BoatSelectBtn = s.Btn("BoatSelectBtn", p, "select", Builder::kBottom, {130.f, 70.f}, size, s.Call([](auto& c) {
                           c.BoatSelect_Click();
                           c.CoinsPanelPositionManager(3);
                       }),
                            "button", Color::White())
                          ->gameObject();
    m.BoatBuyBtn = s.Btn("BoatBuyBtn", p, "buy", Builder::kBottom, {0.f, 70.f}, size,
                         s.Call([](auto& c) { c.BoatBuyBtn_Click(); }), "button", Style::kAccent)
                       ->gameObject();
    m.BoatModifyBtn = s.Btn("BoatModifyBtn", p, "paint", Builder::kBottom, {-130.f, 70.f}, size, {})->gameObject();
    s.Back(p, s.Call([](auto& c) {
        c.Garage_Back_Click();
        c.CoinsPanelPositionManager(3);
        SetActive(c.BoatSelectionPanel, false);
        SetActive(c.BoatSelectionCamera, false);
        SetActive(c.MenuCamera, true);
        c.BoatSelectionMethod();
        c.OptionBack_Click();
        if (auto* notice = FindObjectOfType<game::NewBoatUnlockInform>()) notice->UnlockNewBoatInformMsg_Click();
    }));
}

// Price labels sit with their boat, under the showcase.
void BuildPriceLabels(MenuScene& s, GameObject* p) {
    MainMenuTiderunnerz& m = *s.m;
    Ref<GameObject>* prices[] = {&m.Boat2PriceText, &m.Boat3PriceText, &m.Boat4PriceText, &m.Boat5PriceText,
                                 &m.Boat6PriceText, &m.Boat7PriceText, &m.Boat8PriceText, &m.Boat9PriceText};
    for (int b = 2; b <= 9; ++b) {
        GameObject* label =
            s.ui.Node("Boat" + std::to_string(b) + "PriceText", p, Builder::kBottom, {0.f, 165.f}, {260.f, 56.f});
        auto* bg = label->AddComponent<Image>();
        bg->sprite = "panel";
        bg->color = Style::kPanel;
        bg->raycastTarget = false;
        s.ui.Icon("Coin", label, "coin", {0.f, 0.5f}, {30.f, 0.f}, {44.f, 44.f});
        s.ui.Value("Price", label, std::to_string(MainMenuTiderunnerz::kBoatPrices[b]), kCenter, {20.f, 0.f},
                   {200.f, 50.f}, 32.f, Style::kAccent);
        label->SetActive(false);
        *prices[b - 2] = label;
    }
}

// Swatch previews of each boat, and the paint panel with its component.
void BuildPaint(MenuScene& s, GameObject* p) {
    MainMenuTiderunnerz& m = *s.m;
    World& w = World::Get();
    GameObject* garage = w.CreateObject("Garage");
    auto* custom = garage->AddComponent<game::Customization>();
    custom->menuScript = &m;
    Ref<GameObject>* groups[] = {&m.BoatCustomizeBtns_1, &m.BoatCustomizeBtns_2, &m.BoatCustomizeBtns_3,
                                 &m.BoatCustomizeBtns_4, &m.BoatCustomizeBtns_5, &m.BoatCustomizeBtns_6,
                                 &m.BoatCustomizeBtns_7, &m.BoatCustomizeBtns_8, &m.BoatCustomizeBtns_9};
    std::vector<Ref<GameObject>>* rows[] = {
        &custom->boatOneImages,   &custom->boatTwoImages,   &custom->boatThreeImages,
        &custom->boatFourImages,  &custom->boatFiveImages,  &custom->boatSixImages,
        &custom->boatSevenImages, &custom->boatEightImages, &custom->boatNineImages};
    Ref<RectTransform>* selectors[] = {&custom->selector1, &custom->selector2, &custom->selector3,
                                       &custom->selector4, &custom->selector5, &custom->selector6,
                                       &custom->selector7, &custom->selector8, &custom->selector9};
    for (int b = 1; b <= 9; ++b) {
        GameObject* group =
            s.ui.Node("BoatCustomizeBtns_" + std::to_string(b), p, {1.f, 1.f}, {-150.f, -160.f}, {240.f, 50.f});
        for (int k = 1; k <= 4; ++k)
            s.ui.Icon("Paint" + std::to_string(k), group, "white", kCenter,
                      {-90.f + 60.f * static_cast<float>(k - 1), 0.f}, {44.f, 44.f},
                      ToColor(m.MaterialOf(b, k)->color));
        group->SetActive(b == 1);
        *groups[b - 1] = group;
    }

    GameObject* paintRoot = s.ui.Node("PaintPanels", p, Builder::kBottom, {0.f, 218.f}, {620.f, 200.f});
    GameObject* controls = s.ui.Node("PaintControls", paintRoot, kCenter, {0.f, 0.f}, {620.f, 200.f});
    auto* controlsBg = controls->AddComponent<Image>();
    controlsBg->sprite = "panel";
    controlsBg->color = Style::kPanel;
    s.ui.Label("Title", controls, "paint_title", Builder::kTop, {0.f, -22.f}, {600.f, 40.f}, 26.f, Style::kAccent);
    for (int b = 1; b <= 9; ++b) {
        GameObject* panel = s.ui.Node("PaintPanel" + std::to_string(b), controls, kCenter, {0.f, 15.f}, {600.f, 90.f});
        for (int k = 0; k < 4; ++k) {
            Button* sw = s.ui.MakeButton(
                "Swatch" + std::to_string(k), panel, "", kCenter, {-195.f + 130.f * static_cast<float>(k), 0.f},
                {80.f, 80.f}, custom, [custom, k] { custom->SelectMaterial(k); }, "white",
                ToColor(m.MaterialOf(b, k + 1)->color));
            rows[b - 1]->push_back(sw->gameObject());
        }
        Image* frame =
            s.ui.Icon("Selector", panel, "white", kCenter, {-195.f, 0.f}, {96.f, 96.f}, Color(1.f, 1.f, 1.f, 0.35f));
        frame->preserveAspect = false;
        *selectors[b - 1] = frame->GetComponent<RectTransform>();
        panel->SetActive(false);
        custom->paintPanel.push_back(panel);
    }
    custom->unlockButton =
        s.ui.MakeButton(
                "UnlockButton", controls, "unlock_500", Builder::kBottom, {-120.f, 40.f}, {220.f, 56.f}, custom,
                [custom] { custom->UnlockMaterial(); }, "button", Style::kAccent, 22.f)
            ->gameObject();
    custom->useButton = s.ui.MakeButton(
                                "UseButton", controls, "use", Builder::kBottom, {-120.f, 40.f}, {220.f, 56.f}, custom,
                                [custom] { custom->UseMaterial(); }, "button", Color::White(), 22.f)
                            ->gameObject();
    GameObject* controlsRaw = controls;
    s.ui.MakeButton(
        "PaintBackButton", controls, "back", Builder::kBottom, {140.f, 40.f}, {200.f, 56.f}, custom,
        [custom, controlsRaw] {
            custom->BackButton();
            controlsRaw->SetActive(false);
        },
        "panel", Color::White(), 22.f);
    controls->SetActive(false);
    m.BoatModifyBtn->GetComponent<Button>()->AddListener(custom, [custom, controlsRaw] {
        controlsRaw->SetActive(true);
        custom->PaintPanelActivation();
    });
}

}  // namespace

void BuildGarage(MenuScene& s) {
    GameObject* p = s.ui.Panel("BoatSelectionPanel", s.canvas, Color::Clear(), false);
    s.m->BoatSelectionPanel = p;
    BuildDragArea(s, p);
    BuildShowcaseButtons(s, p);
    BuildPriceLabels(s, p);
    BuildPaint(s, p);
}

}  // namespace scenes::menu_scene
