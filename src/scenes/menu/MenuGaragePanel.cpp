// The garage panel: orbit drag area, browse, buy, select and paint buttons,
// each boat's card (its name, speed, acceleration and handling bars, swatch
// previews and price label) and the paint panel.
#include "scenes/menu/MenuScene.h"

#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "game/menu/BoatStatBars.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customization.h"
#include "game/menu/NewBoatUnlockInform.h"
#include "game/menu/SmoothFollowMenu.h"
#include "game/menu/SwatchLockIcons.h"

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

// One bar of a boat's card: its caption and a fill of the boat's share of the best boat.
void StatBar(MenuScene& s, GameObject* card, const std::string& name, const std::string& id, float y, float share) {
    s.ui.Label(name + "Label", card, id, Builder::kTopLeft, {120.f, y}, {210.f, 34.f}, 20.f);
    GameObject* bar = s.ui.Node(name + "Bar", card, Builder::kTopLeft, {330.f, y}, {180.f, 16.f});
    auto* back = bar->AddComponent<Image>();
    back->sprite = "white";
    back->color = Color(1.f, 1.f, 1.f, 0.18f);
    back->raycastTarget = false;
    GameObject* fill = World::Get().CreateObject("Fill", bar);
    RectTransform::Of(fill)->Stretch();
    auto* image = fill->AddComponent<Image>();
    image->sprite = "white";
    image->color = Style::kAccent;
    image->raycastTarget = false;
    image->fillMethod = FillMethod::Horizontal;
    image->SetFillAmount(share);
}

// Each boat's card: everything in it shows only while its boat is shown (the
// showcase refresh switches exactly the shown boat's group on), so a price
// label left on by a boat browsed earlier is never seen over another boat.
void BuildBoatCards(MenuScene& s, GameObject* p) {
    MainMenuTiderunnerz& m = *s.m;
    Ref<GameObject>* groups[] = {&m.BoatCustomizeBtns_1, &m.BoatCustomizeBtns_2, &m.BoatCustomizeBtns_3,
                                 &m.BoatCustomizeBtns_4, &m.BoatCustomizeBtns_5, &m.BoatCustomizeBtns_6,
                                 &m.BoatCustomizeBtns_7, &m.BoatCustomizeBtns_8, &m.BoatCustomizeBtns_9};
    Ref<GameObject>* prices[] = {&m.Boat2PriceText, &m.Boat3PriceText, &m.Boat4PriceText, &m.Boat5PriceText,
                                 &m.Boat6PriceText, &m.Boat7PriceText, &m.Boat8PriceText, &m.Boat9PriceText};
    for (int b = 1; b <= 9; ++b) {
        GameObject* group = World::Get().CreateObject("BoatCustomizeBtns_" + std::to_string(b), p);
        RectTransform::Of(group)->Stretch();
        // The paint swatch previews, top right.
        GameObject* row = s.ui.Node("Swatches", group, {1.f, 1.f}, {-150.f, -160.f}, {240.f, 50.f});
        for (int k = 1; k <= 4; ++k)
            s.ui.Icon("Paint" + std::to_string(k), row, "white", kCenter,
                      {-90.f + 60.f * static_cast<float>(k - 1), 0.f}, {44.f, 44.f},
                      ToColor(m.MaterialOf(b, k)->color));
        // Name and handling, top left under the cash panel.
        GameObject* card = s.ui.Box("BoatCard", group, {0.f, 0.f}, {460.f, 190.f});
        RectTransform::Of(card)->Place(Builder::kTopLeft, {250.f, -200.f}, {460.f, 190.f});
        s.ui.Label("BoatName", card, "boat_name_" + std::to_string(b), Builder::kTop, {0.f, -34.f}, {420.f, 46.f}, 34.f,
                   Style::kAccent);
        const game::BoatStatBars bars = game::StatBarsOf(b);
        StatBar(s, card, "Speed", "stat_speed", -84.f, bars.speed);
        StatBar(s, card, "Acceleration", "stat_acceleration", -120.f, bars.acceleration);
        StatBar(s, card, "Handling", "stat_handling", -156.f, bars.handling);
        if (b >= 2) {
            // The price, over the buy button.
            GameObject* label = s.ui.Node("Boat" + std::to_string(b) + "PriceText", group, Builder::kBottom,
                                          {0.f, 165.f}, {260.f, 56.f});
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
        group->SetActive(b == 1);
        *groups[b - 1] = group;
    }
}

// Draws or hides an object and everything below it (their graphics only, so
// the showcase refresh, which switches objects on and off, is not fought).
void SetDrawn(GameObject* g, bool drawn) {
    if (!g) return;
    for (const auto& c : g->components())
        if (auto* graphic = dynamic_cast<Graphic*>(c.get())) graphic->SetEnabled(drawn);
    for (Transform* t : g->transform().children()) SetDrawn(t->gameObject(), drawn);
}

// The paint panel with its component. While it is open it takes the bottom
// of the screen below the hull, and the garage's own buttons (browse, select,
// paint and back) are hidden, so its Back is the only one.
void BuildPaint(MenuScene& s, GameObject* p) {
    MainMenuTiderunnerz& m = *s.m;
    World& w = World::Get();
    GameObject* garage = w.CreateObject("Garage");
    auto* custom = garage->AddComponent<game::Customization>();
    custom->menuScript = &m;
    std::vector<Ref<GameObject>>* rows[] = {
        &custom->boatOneImages,   &custom->boatTwoImages,   &custom->boatThreeImages,
        &custom->boatFourImages,  &custom->boatFiveImages,  &custom->boatSixImages,
        &custom->boatSevenImages, &custom->boatEightImages, &custom->boatNineImages};
    Ref<RectTransform>* selectors[] = {&custom->selector1, &custom->selector2, &custom->selector3,
                                       &custom->selector4, &custom->selector5, &custom->selector6,
                                       &custom->selector7, &custom->selector8, &custom->selector9};

    GameObject* paintRoot = s.ui.Node("PaintPanels", p, Builder::kBottom, {0.f, 118.f}, {660.f, 210.f});
    GameObject* controls = s.ui.Box("PaintControls", paintRoot, {0.f, 0.f}, {660.f, 210.f});
    s.ui.Label("Title", controls, "paint_title", Builder::kTop, {0.f, -24.f}, {600.f, 40.f}, 26.f, Style::kAccent);
    for (int b = 1; b <= 9; ++b) {
        GameObject* panel = s.ui.Node("PaintPanel" + std::to_string(b), controls, kCenter, {0.f, 12.f}, {600.f, 90.f});
        auto* locks = panel->AddComponent<game::SwatchLockIcons>();
        locks->boat = b;
        locks->locks.resize(4);
        for (int k = 0; k < 4; ++k) {
            Button* sw = s.ui.MakeButton(
                "Swatch" + std::to_string(k), panel, "", kCenter, {-195.f + 130.f * static_cast<float>(k), 0.f},
                {80.f, 80.f}, custom, [custom, k] { custom->SelectMaterial(k); }, "white",
                ToColor(m.MaterialOf(b, k + 1)->color));
            rows[b - 1]->push_back(sw->gameObject());
            // Swatch 0 is never locked.
            if (k > 0) {
                GameObject* badge =
                    s.ui.Icon("Lock", sw->gameObject(), "buttonRound", {1.f, 1.f}, {-4.f, -4.f}, {40.f, 40.f})
                        ->gameObject();
                s.ui.Icon("Padlock", badge, "lock", kCenter, {0.f, 0.f}, {28.f, 28.f});
                locks->locks[static_cast<size_t>(k)] = badge;
            }
        }
        Image* frame = s.ui.Icon("Selector", panel, "white", kCenter, {-195.f, 0.f}, {96.f, 96.f});
        frame->preserveAspect = false;
        *selectors[b - 1] = frame->GetComponent<RectTransform>();
        // The selector is drawn under the swatches: the frame shows around the highlighted one.
        frame->transform()->SetSiblingIndex(0);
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
    // The garage's buttons that the paint panel replaces while it is open.
    std::vector<Ref<GameObject>> garageButtons = {m.BoatNextBtn, m.BoatPreviousBtn, m.BoatSelectBtn, m.BoatBuyBtn,
                                                  m.BoatModifyBtn};
    if (Transform* back = p->transform().Find("BackButton")) garageButtons.emplace_back(back->gameObject());
    auto showGarageButtons = [garageButtons](bool on) {
        for (const auto& b : garageButtons) SetDrawn(b.get(), on);
    };
    s.ui.MakeButton(
        "PaintBackButton", controls, "back", Builder::kBottom, {140.f, 40.f}, {200.f, 56.f}, custom,
        [custom, controlsRaw, showGarageButtons] {
            custom->BackButton();
            controlsRaw->SetActive(false);
            showGarageButtons(true);
        },
        "panel", Color::White(), 22.f);
    controls->SetActive(false);
    m.BoatModifyBtn->GetComponent<Button>()->AddListener(custom, [custom, controlsRaw, showGarageButtons] {
        controlsRaw->SetActive(true);
        custom->PaintPanelActivation();
        showGarageButtons(false);
    });
}

}  // namespace

void BuildGarage(MenuScene& s) {
    GameObject* p = s.ui.Panel("BoatSelectionPanel", s.canvas, Color::Clear(), false);
    s.m->BoatSelectionPanel = p;
    BuildDragArea(s, p);
    BuildShowcaseButtons(s, p);
    BuildBoatCards(s, p);
    BuildPaint(s, p);
}

}  // namespace scenes::menu_scene
