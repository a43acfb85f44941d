// The menu scene (build index 1): the controller and its panels laid out for
// a 1280 x 720 reference screen, the garage showcase with its nine boats and
// cameras, paint panels, settings with flags, level panels with locks, the
// daily reward, the consent dialog and the loading panel. Object paths of
// the buttons are listed in assets/menu/README.md.
#include "scenes/MenuSceneBuilder.h"

#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "game/menu/CameraFarScript.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customization.h"
#include "game/menu/DailyRewardCheck.h"
#include "game/menu/LanguageManager.h"
#include "game/menu/LevelLockCheck.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/menu/NewBoatUnlockInform.h"
#include "game/menu/PrivacyPolicy.h"
#include "game/menu/SmoothFollowMenu.h"
#include "game/state/GmeObjNotDesScriptt.h"
#include "game/state/PrefKeys.h"
#include "game/state/levelLoadingMenuStart.h"
#include "scenes/CourseLifeBuilder.h"
#include "scenes/MenuUi.h"

namespace scenes {

using namespace engine;
using game::MainMenuTiderunnerz;
using menu_ui::Builder;
using menu_ui::Style;

namespace {

constexpr Vector2 kCenter = Builder::kCenter;

// Paints of each showcase boat: the boat's own colour first, then three more.
Vector4 PaintOf(int boat, int paint, const Vector4& own) {
    static const Vector4 extra[9][3] = {{{0.12f, 0.35f, 0.85f, 1}, {0.98f, 0.78f, 0.10f, 1}, {0.10f, 0.70f, 0.65f, 1}},
                                        {{0.95f, 0.45f, 0.05f, 1}, {0.15f, 0.20f, 0.75f, 1}, {0.92f, 0.92f, 0.92f, 1}},
                                        {{0.10f, 0.10f, 0.12f, 1}, {0.85f, 0.10f, 0.45f, 1}, {0.30f, 0.80f, 0.20f, 1}},
                                        {{0.75f, 0.05f, 0.10f, 1}, {0.05f, 0.45f, 0.80f, 1}, {0.95f, 0.85f, 0.40f, 1}},
                                        {{0.55f, 0.20f, 0.75f, 1}, {0.95f, 0.60f, 0.10f, 1}, {0.20f, 0.25f, 0.30f, 1}},
                                        {{0.05f, 0.60f, 0.40f, 1}, {0.90f, 0.20f, 0.20f, 1}, {0.98f, 0.98f, 0.98f, 1}},
                                        {{0.98f, 0.85f, 0.05f, 1}, {0.10f, 0.15f, 0.40f, 1}, {0.80f, 0.35f, 0.10f, 1}},
                                        {{0.20f, 0.75f, 0.95f, 1}, {0.65f, 0.05f, 0.05f, 1}, {0.35f, 0.35f, 0.38f, 1}},
                                        {{0.90f, 0.10f, 0.60f, 1}, {0.10f, 0.85f, 0.30f, 1}, {0.12f, 0.12f, 0.12f, 1}}};
    return paint == 1 ? own : extra[boat - 1][paint - 2];
}

const int kPrices[10] = {0, 0, 15000, 30000, 40000, 50000, 60000, 70000, 80000, 90000};

Color ToColor(const Vector4& v) { return {v.r, v.g, v.b, v.a}; }

struct MenuScene {
    explicit MenuScene(const menu_ui::Strings& s) : ui(s) {}
    Builder ui;
    MainMenuTiderunnerz* m = nullptr;
    GameObject* canvas = nullptr;

    // Captures the controller for a handler.
    template <class F>
    std::function<void()> Call(F f) {
        MainMenuTiderunnerz* menu = m;
        return [menu, f] { f(*menu); };
    }
    Button* Btn(const std::string& name, GameObject* parent, const std::string& label, Vector2 anchor, Vector2 pos,
                Vector2 size, std::function<void()> fn, const std::string& sprite = "button",
                Color color = Style::kButton, float fontSize = 26.f) {
        return ui.MakeButton(name, parent, label, anchor, pos, size, m, std::move(fn), sprite, color, fontSize);
    }
    GameObject* Title(GameObject* panel, const std::string& id) {
        return ui.Label("Title", panel, id, Builder::kTop, {0.f, -70.f}, {1000.f, 70.f}, 44.f, Style::kAccent)
            ->gameObject();
    }
    Button* Back(GameObject* panel, std::function<void()> fn) {
        return Btn("BackButton", panel, "back", Builder::kBottomLeft, {150.f, 70.f}, {220.f, 70.f}, std::move(fn),
                   "panel", Color::White());
    }
};

void BuildWorld(MenuScene& s, GameObject* showcase) {
    World& w = World::Get();
    GameObject* sun = w.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    GameObject* sea = w.CreateObject("Sea");
    Content::AddModel(sea, "Plane");
    sea->transform().SetLocalScale({400.f, 1.f, 400.f});
    if (auto* r = sea->GetComponent<MeshRenderer>()) r->SetColor(0, {0.05f, 0.32f, 0.55f, 1.f});
    GameObject* island = w.CreateObject("Island");
    Content::AddModel(island, "Island");
    island->transform().SetPosition({-30.f, 0.f, 60.f});

    GameObject* menuCam = w.CreateObject("MenuCamera");
    menuCam->AddComponent<Camera>()->depth = 0.f;
    menuCam->AddComponent<game::CameraFarScript>();
    menuCam->transform().SetPosition({6.f, 3.f, -9.f});
    menuCam->transform().LookAt({0.f, 0.8f, 0.f});
    s.m->MenuCamera = menuCam;

    // Garage camera: follows a target that hangs on the orbit pivot.
    GameObject* pivot = w.CreateObject("CarCamObj", showcase);
    GameObject* camTarget = w.CreateObject("CamTarget", pivot);
    camTarget->transform().SetLocalPosition({0.f, 0.6f, 0.f});
    pivot->transform().SetEulerAngles({0.f, 210.f, 0.f});
    GameObject* garageCam = w.CreateObject("BoatSelectionCamera");
    garageCam->AddComponent<Camera>()->depth = 1.f;
    garageCam->AddComponent<game::CameraFarScript>();
    auto* follow = garageCam->AddComponent<game::SmoothFollowMenu>();
    follow->target = camTarget;
    follow->distance = 8.f;
    follow->height = 1.f;
    follow->rotationDamping = 4.f;
    follow->heightDamping = 3.f;
    garageCam->transform().SetPosition({0.f, 2.f, 8.f});
    garageCam->SetActive(false);
    s.m->BoatSelectionCamera = garageCam;
}

// The nine showcase boats with their paint families.
void BuildBoats(MenuScene& s, GameObject* showcase) {
    World& w = World::Get();
    MainMenuTiderunnerz& m = *s.m;
    Ref<GameObject>* models[] = {&m.Boat_1, &m.Boat_2, &m.Boat_3, &m.Boat_4, &m.Boat_5,
                                 &m.Boat_6, &m.Boat_7, &m.Boat_8, &m.Boat_9};
    std::string* names[] = {&m.ResourceName1, &m.ResourceName2, &m.ResourceName3, &m.ResourceName4, &m.ResourceName5,
                            &m.ResourceName6, &m.ResourceName7, &m.ResourceName8, &m.ResourceName9};
    for (int b = 1; b <= 9; ++b) {
        GameObject* boat = w.CreateObject("Boat_" + std::to_string(b), showcase);
        boat->transform().SetEulerAngles({0.f, 150.f, 0.f});
        MeshRenderer* mesh = Content::AddModel(boat, "Boat" + std::to_string(b));
        const Vector4 own = mesh ? mesh->GetColor(0) : Vector4{0.9f, 0.9f, 0.9f, 1.f};
        const Vector4 accent = mesh ? mesh->GetColor(1) : own;
        auto* paint = boat->AddComponent<game::PaintRenderer>();
        paint->SetMaterials({game::PaintMaterial{"own", own}, game::PaintMaterial{"accent", accent}});
        for (int p = 1; p <= 4; ++p)
            *m.MaterialOf(b, p) =
                game::PaintMaterial{"Boat" + std::to_string(b) + "Paint" + std::to_string(p), PaintOf(b, p, own)};
        *models[b - 1] = boat;
        *names[b - 1] = "PlayerBoat" + std::to_string(b);
        boat->SetActive(b == 1);
    }
    m.SpeederBoat1Materials = {m.Boat_1};
    m.RocketBoat2Materials = {m.Boat_2};
    m.RacerBoat3Materials = {m.Boat_3};
    m.NewBoat1Materials = {m.Boat_4};
    m.NewBoat2Materials = {m.Boat_5};
    m.NewBoat3Materials = m.Boat_6->GetComponent<game::PaintRenderer>();
    m.NewBoat4Materials = {m.Boat_7};
    m.NewBoat5Materials = m.Boat_8->GetComponent<game::PaintRenderer>();
    m.JetskiBoat9Materials = m.Boat_9->GetComponent<game::PaintRenderer>();
}

void BuildMainPanel(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.ui.Panel("MenuPanel", s.canvas, Color::Clear(), false);
    m.MenuPanel = p;
    s.ui.Label("Title", p, "title", Builder::kTop, {0.f, -90.f}, {900.f, 100.f}, 72.f, Style::kAccent);
    const Vector2 size{340.f, 66.f};
    float y = 150.f;
    s.Btn("PlayButton", p, "play", kCenter, {0.f, y}, {380.f, 84.f}, s.Call([](auto& c) { c.Play_Click(); }), "button",
          Color::White(), 34.f);
    y -= 95.f;
    s.Btn("GarageButton", p, "garage", kCenter, {0.f, y}, size, s.Call([](auto& c) {
        c.Garage_Click();
        c.CoinsPanelPositionManager(2);
    }));
    y -= 80.f;
    s.Btn("SettingsButton", p, "settings", kCenter, {0.f, y}, size, s.Call([](auto& c) {
        c.Option_Click();
        c.CoinsPanelPositionManager(1);
    }));
    y -= 80.f;
    s.Btn("AchievementsButton", p, "achievements", kCenter, {0.f, y}, size,
          s.Call([](auto& c) { c.ShowAchivementBtn_Click(); }));
    y -= 80.f;
    s.Btn("ExitButton", p, "exit", kCenter, {0.f, y}, size, s.Call([](auto& c) {
        c.ExitBtnClick();
        if (c.QuitPanel) c.QuitPanel->SetActive(true);
    }),
          "button", Color(1.f, 0.45f, 0.45f, 1.f));
    s.Btn("SocialButton", p, "social", Builder::kBottomLeft, {150.f, 70.f}, {220.f, 66.f},
          s.Call([](auto& c) { c.Social_Btn_Click(); }));
    s.Btn("FreeCashButton", p, "free_cash", Builder::kBottomRight, {-170.f, 70.f}, {280.f, 66.f},
          s.Call([](auto& c) { c.FreeCashBtn_Click(0); }), "button", Style::kAccent);
}

void BuildRaceFlow(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* modes = s.ui.Panel("RaceModesPanel", s.canvas, Style::kPanel, false);
    m.RaceModesPanel = modes;
    s.Title(modes, "race_type");
    const Vector2 big{360.f, 90.f};
    s.Btn("CircuitButton", modes, "circuit", kCenter, {-400.f, 0.f}, big,
          s.Call([](auto& c) { c.CircuitRace_Click(); }));
    s.Btn("CheckpointButton", modes, "checkpoints", kCenter, {0.f, 0.f}, big,
          s.Call([](auto& c) { c.CheckPointRace_Click(); }));
    s.Btn("LapKnockoutButton", modes, "lap_knockout", kCenter, {400.f, 0.f}, big,
          s.Call([](auto& c) { c.LapKockoutRace_Click(); }));
    s.Back(modes, s.Call([](auto& c) { c.RaceTypeBack_Click(); }));

    GameObject* rules = s.ui.Panel("RaceRulesPanel", s.canvas, Style::kPanel, false);
    m.RaceRulesPanel = rules;
    s.Title(rules, "race_rules");
    const Vector2 small{80.f, 80.f};
    s.ui.Label("LapsLabel", rules, "laps", kCenter, {-250.f, 80.f}, {300.f, 60.f}, 34.f);
    s.Btn("LapMinusButton", rules, "", kCenter, {50.f, 80.f}, small, s.Call([](auto& c) { c.LapMinus_Click(); }),
          "left");
    m.LapText = s.ui.Value("LapText", rules, "2", kCenter, {170.f, 80.f}, {120.f, 70.f}, 44.f);
    s.Btn("LapPlusButton", rules, "", kCenter, {290.f, 80.f}, small, s.Call([](auto& c) { c.LapPlus_Click(); }),
          "right");
    s.ui.Label("RacersLabel", rules, "racers", kCenter, {-250.f, -40.f}, {300.f, 60.f}, 34.f);
    s.Btn("RacerMinusButton", rules, "", kCenter, {50.f, -40.f}, small, s.Call([](auto& c) { c.AiRacerMinus_Click(); }),
          "left");
    m.AiRacerText = s.ui.Value("AiRacerText", rules, "5", kCenter, {170.f, -40.f}, {120.f, 70.f}, 44.f);
    s.Btn("RacerPlusButton", rules, "", kCenter, {290.f, -40.f}, small, s.Call([](auto& c) { c.AiRacerPlus_Click(); }),
          "right");
    s.Btn("NextButton", rules, "next", Builder::kBottomRight, {-150.f, 70.f}, {220.f, 70.f},
          s.Call([](auto& c) { c.RaceRulesNext_Click(); }), "button", Color::White());
    s.Back(rules, s.Call([](auto& c) { c.RaceRulesBack_Click(); }));

    GameObject* diff = s.ui.Panel("RaceDifficultyPanel", s.canvas, Style::kPanel, false);
    m.RaceDifficultyPanel = diff;
    s.Title(diff, "difficulty");
    s.Btn("EasyButton", diff, "easy", kCenter, {-400.f, 0.f}, big, s.Call([](auto& c) { c.EasyDifficulty_Click(); }),
          "button", Color(0.55f, 1.f, 0.6f, 1.f));
    s.Btn("MediumButton", diff, "medium", kCenter, {0.f, 0.f}, big, s.Call([](auto& c) { c.MediumDifficulty_Click(); }),
          "button", Color::White());
    s.Btn("HardButton", diff, "hard", kCenter, {400.f, 0.f}, big, s.Call([](auto& c) { c.HardDifficulty_Click(); }),
          "button", Color(1.f, 0.4f, 0.4f, 1.f));
    s.Back(diff, s.Call([](auto& c) { c.RaceDifficultyBack_Click(); }));
}

// The three level panels with twelve buttons each, their lock icons and LevelLockCheck.
void BuildLevelPanels(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    auto* locks = World::Get().CreateObject("LevelLocks")->AddComponent<game::LevelLockCheck>();
    locks->selectorSprite = "button";
    const char* panels[] = {"EasyRaceSelectionPanel", "MediumRaceSelectionPanel", "HardRaceSelectionPanel"};
    const char* titles[] = {"easy_levels", "medium_levels", "hard_levels"};
    Ref<GameObject>* fields[] = {&m.EasyRaceSelectionPanel, &m.MediumRaceSelectionPanel, &m.HardRaceSelectionPanel};
    std::vector<Ref<Image>>* images[] = {&locks->easyImages, &locks->mediumImages, &locks->hardImages};
    for (int d = 0; d < 3; ++d) {
        GameObject* p = s.ui.Panel(panels[d], s.canvas, Style::kPanel, false);
        *fields[d] = p;
        s.Title(p, titles[d]);
        for (int level = 1; level <= 12; ++level) {
            const int col = (level - 1) % 6, row = (level - 1) / 6;
            const Vector2 pos{-450.f + 180.f * static_cast<float>(col), 90.f - 190.f * static_cast<float>(row)};
            Button* b = s.Btn("Level" + std::to_string(level), p, "", kCenter, pos, {150.f, 150.f},
                              s.Call([level](auto& c) { c.LevelClick(level); }), "panel", Color::White());
            s.ui.Label("Label", b->gameObject(), "level_n", kCenter, {0.f, -45.f}, {146.f, 40.f}, 22.f, Style::kText,
                       level);
            s.ui.Value("Number", b->gameObject(), std::to_string(level), kCenter, {0.f, 15.f}, {140.f, 80.f}, 56.f);
            images[d]->push_back(b->gameObject()->GetComponent<Image>());
            if (level >= 2) {
                Image* lock = s.ui.Icon("Lock", b->gameObject(), "lock", kCenter, {0.f, 0.f}, {150.f, 150.f},
                                        Color(1.f, 1.f, 1.f, 0.95f));
                *locks->LockField(d, level) = lock->gameObject();
            }
        }
        s.Back(p, s.Call([](auto& c) { c.CircuitRaceBack_Click(); }));
    }
}

void BuildGarage(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    World& w = World::Get();
    GameObject* p = s.ui.Panel("BoatSelectionPanel", s.canvas, Color::Clear(), false);
    m.BoatSelectionPanel = p;

    // Dragging anywhere behind the buttons orbits the camera.
    GameObject* drag = s.ui.Panel("DragArea", p, Color::Clear(), true);
    auto* rot = drag->AddComponent<game::CameraRot>();
    rot->SmoothFollowCamera = m.BoatSelectionCamera->GetComponent<game::SmoothFollowMenu>();
    rot->CarCamObj = GameObject::Find("Showcase/CarCamObj");
    auto* trigger = drag->AddComponent<EventTrigger>();
    game::CameraRot* rotRaw = rot;
    trigger->AddListener(PointerEventType::PointerDown, [rotRaw](const PointerEventData&) { rotRaw->Click1(); });
    trigger->AddListener(PointerEventType::PointerUp, [rotRaw](const PointerEventData&) { rotRaw->click2(); });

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
        if (c.BoatSelectionPanel) c.BoatSelectionPanel->SetActive(false);
        if (c.BoatSelectionCamera) c.BoatSelectionCamera->SetActive(false);
        if (c.MenuCamera) c.MenuCamera->SetActive(true);
        c.BoatSelectionMethod();
        c.OptionBack_Click();
        if (auto* notice = FindObjectOfType<game::NewBoatUnlockInform>()) notice->UnlockNewBoatInformMsg_Click();
    }));

    // Price labels sit with their boat, under the showcase.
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
        s.ui.Value("Price", label, std::to_string(kPrices[b]), kCenter, {20.f, 0.f}, {200.f, 50.f}, 32.f,
                   Style::kAccent);
        label->SetActive(false);
        *prices[b - 2] = label;
    }

    // Swatch previews of each boat, and the paint panel component.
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

void BuildOptions(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.ui.Panel("OptionPanel", s.canvas, Style::kPanel, false);
    m.OptionPanel = p;
    s.Title(p, "settings");
    s.ui.Label("SoundLabel", p, "sound", kCenter, {-420.f, 170.f}, {260.f, 50.f}, 30.f);
    m.SondONBtn = s.Btn("SondONBtn", p, "", kCenter, {-240.f, 170.f}, {80.f, 80.f},
                        s.Call([](auto& c) { c.SoundOnButton(); }), "sound")
                      ->gameObject();
    m.SondOffBtn = s.Btn("SondOffBtn", p, "", kCenter, {-240.f, 170.f}, {80.f, 80.f},
                         s.Call([](auto& c) { c.SoundOffButton(); }), "sound", Color(0.4f, 0.4f, 0.4f, 1.f))
                       ->gameObject();
    s.ui.Label("VibrationLabel", p, "vibration", kCenter, {90.f, 170.f}, {260.f, 50.f}, 30.f);
    s.Btn("VibrationButton", p, "", kCenter, {270.f, 170.f}, {80.f, 80.f},
          s.Call([](auto& c) { c.VibrationBtn_Click(); }), "vibration");

    s.ui.Label("ControlsLabel", p, "controls", kCenter, {0.f, 85.f}, {600.f, 50.f}, 30.f, Style::kAccent);
    m.controlSelectorSprite = "button";
    m.controlNormalSprite = "panel";
    const Vector2 size{230.f, 64.f};
    m.steering_btn = s.Btn("steering_btn", p, "steering", kCenter, {-375.f, 25.f}, size,
                           s.Call([](auto& c) { c.steering_crtl_btn(); }), "panel")
                         ->gameObject();
    m.Buttons_Btn = s.Btn("Buttons_Btn", p, "buttons", kCenter, {-125.f, 25.f}, size,
                          s.Call([](auto& c) { c.Buttons_crtl_btn(); }), "panel")
                        ->gameObject();
    m.Tilt_btn =
        s.Btn("Tilt_btn", p, "tilt", kCenter, {125.f, 25.f}, size, s.Call([](auto& c) { c.Tilt_crtl_btn(); }), "panel")
            ->gameObject();
    m.Keyboard_btn = s.Btn("Keyboard_btn", p, "keyboard", kCenter, {375.f, 25.f}, size,
                           s.Call([](auto& c) { c.Keyboard_crtl_btn(); }), "panel")
                         ->gameObject();
    m.Keyboard_btn->SetActive(PrefStore::GetInt(game::keys::OnceTimeSeta) == 1);

    s.ui.Label("LanguageLabel", p, "language", kCenter, {0.f, -65.f}, {600.f, 50.f}, 30.f, Style::kAccent);
    auto* languages = World::Get().CreateObject("Languages")->AddComponent<game::LanguageManager>();
    GameObject* flags = s.ui.Node("Flags", p, kCenter, {0.f, -150.f}, {1000.f, 100.f});
    const std::vector<std::string>& flagNames = Content::FlagNames();
    for (int i = 0; i < 8; ++i) {
        Button* flag = s.ui.MakeButton(
            "Flag" + std::to_string(i), flags, "", kCenter, {-420.f + 120.f * static_cast<float>(i), 0.f}, {96.f, 64.f},
            languages, [languages, i] { languages->SelectLanguage(i); },
            i < static_cast<int>(flagNames.size()) ? flagNames[static_cast<size_t>(i)] : "white", Color::White());
        languages->countryflag.push_back(flag->gameObject()->GetComponent<Image>());
    }
    languages->selectorSprite = s.ui.Icon("LanguageSelector", flags, "white", kCenter, {-420.f, 0.f}, {112.f, 80.f},
                                          Color(1.f, 0.85f, 0.2f, 0.45f));
    languages->selectorSprite->preserveAspect = false;
    s.Back(p, s.Call([](auto& c) {
        c.OptionBack_Click();
        c.CoinsPanelPositionManager(0);
    }));
    p->SetActive(false);
}

void BuildAchievements(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.ui.Panel("AchievemntPanel", s.canvas, Style::kPanel, false);
    m.AchievemntPanel = p;
    s.Title(p, "achievements");
    const char* names[] = {"Professional", "Expert", "Legendary"};
    const char* ids[] = {"professional", "expert", "legendary"};
    const char* hows[] = {"professional_how", "expert_how", "legendary_how"};
    Ref<GameObject>* locked[] = {&m.ProfessionalAchiveLock, &m.ExpertAchiveLock, &m.LegendaryAchiveLock};
    Ref<GameObject>* unlocked[] = {&m.ProfessionalAchiveUnLock, &m.ExpertAchiveUnLock, &m.LegendaryAchiveUnLock};
    for (int i = 0; i < 3; ++i) {
        const float y = 130.f - 140.f * static_cast<float>(i);
        GameObject* row = s.ui.Box(names[i], p, {0.f, y}, {900.f, 120.f});
        *locked[i] = s.ui.Icon("Lock", row, "lock", {0.f, 0.5f}, {70.f, 0.f}, {90.f, 90.f})->gameObject();
        GameObject* trophy =
            s.ui.Icon("UnLock", row, "trophy", {0.f, 0.5f}, {70.f, 0.f}, {90.f, 90.f}, Style::kAccent)->gameObject();
        trophy->SetActive(false);
        *unlocked[i] = trophy;
        s.ui.Label("Name", row, ids[i], kCenter, {60.f, 25.f}, {700.f, 50.f}, 34.f, Style::kAccent);
        s.ui.Label("How", row, hows[i], kCenter, {60.f, -25.f}, {700.f, 40.f}, 24.f);
    }
    s.Back(p, s.Call([](auto& c) { c.AchivementBackBtn_Click(); }));
    p->SetActive(false);
}

void BuildSocial(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.ui.Panel("SocialPanel", s.canvas, Style::kDim, true);
    m.SocialPanel = p;
    GameObject* box = s.ui.Box("Box", p, {0.f, 0.f}, {760.f, 380.f});
    s.ui.Label("Title", box, "follow_us", Builder::kTop, {0.f, -50.f}, {700.f, 60.f}, 40.f, Style::kAccent);
    s.Btn("FacebookButton", box, "", kCenter, {-200.f, 10.f}, {140.f, 140.f}, s.Call([](auto& c) { c.FBBtn_Click(); }),
          "buttonRound", Color::White());
    s.ui.Value("F", box->transform().Find("FacebookButton")->gameObject(), "f", kCenter, {0.f, 0.f}, {120.f, 120.f},
               80.f);
    s.Btn("GPlusButton", box, "", kCenter, {0.f, 10.f}, {140.f, 140.f}, s.Call([](auto& c) { c.g_plusBtn_Click(); }),
          "buttonRound", Color::White());
    s.ui.Value("G", box->transform().Find("GPlusButton")->gameObject(), "g+", kCenter, {0.f, 0.f}, {120.f, 120.f},
               64.f);
    s.Btn("TwitterButton", box, "", kCenter, {200.f, 10.f}, {140.f, 140.f},
          s.Call([](auto& c) { c.TwitterBtn_Click(); }), "buttonRound", Color::White());
    s.ui.Value("T", box->transform().Find("TwitterButton")->gameObject(), "t", kCenter, {0.f, 0.f}, {120.f, 120.f},
               80.f);
    s.Btn("BackButton", box, "back", Builder::kBottom, {0.f, 55.f}, {220.f, 66.f},
          s.Call([](auto& c) { c.Social_Btn_Back_Click(); }), "panel", Color::White());
    p->SetActive(false);
    const std::string listing = "https%3A%2F%2Fplay.tiderunner.example.com%2Fstore";
    m.facebookLinkAndroid = "https://www.facebook.com/sharer/sharer.php?u=" + listing + "%2Fandroid";
    m.facebookLinkIos = "https://www.facebook.com/sharer/sharer.php?u=" + listing + "%2Fios";
    m.gplusLinkAndroid = "https://plus.google.com/share?url=" + listing + "%2Fandroid";
    m.gplusLinkIos = "https://plus.google.com/share?url=" + listing + "%2Fios";
    m.twitterLinkAndroid = "https://twitter.com/intent/tweet?url=" + listing + "%2Fandroid";
    m.twitterLinkIos = "https://twitter.com/intent/tweet?url=" + listing + "%2Fios";
}

void BuildCashPanel(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* home = s.ui.Node("CoinsPlacementHome", s.canvas, Builder::kTopRight, {-170.f, -50.f}, {300.f, 64.f});
    GameObject* store = s.ui.Node("CoinsPlacementStore", s.canvas, Builder::kTopLeft, {170.f, -50.f}, {300.f, 64.f});
    m.coinsPanelDummy2 = home->GetComponent<RectTransform>();
    m.coinsPanelDummy = store->GetComponent<RectTransform>();
    GameObject* coins = s.ui.Node("CoinsPanel", s.canvas, Builder::kTopRight, {-170.f, -50.f}, {300.f, 64.f});
    auto* bg = coins->AddComponent<Image>();
    bg->sprite = "panel";
    bg->color = Style::kPanel;
    bg->raycastTarget = false;
    s.ui.Icon("Coin", coins, "coin", {0.f, 0.5f}, {34.f, 0.f}, {48.f, 48.f});
    m.CashText = s.ui.Value("CashText", coins, "0", kCenter, {25.f, 0.f}, {230.f, 56.f}, 34.f, Style::kAccent);
    m.coinsPanel = coins->GetComponent<RectTransform>();
}

// A centred dialog box over a dimmed screen that catches every click.
GameObject* Dialog(MenuScene& s, const std::string& name, Vector2 size, GameObject*& box) {
    GameObject* p = s.ui.Panel(name, s.canvas, Style::kDim, true);
    box = s.ui.Box("Box", p, {0.f, 0.f}, size, Color::White());
    return p;
}

void BuildNotices(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* box = nullptr;
    GameObject* notice = Dialog(s, "NewBoatUnlockMSG", {720.f, 300.f}, box);
    s.ui.Icon("Boat", box, "star", Builder::kTop, {0.f, -60.f}, {80.f, 80.f}, Style::kAccent);
    s.ui.Label("Message", box, "new_boat", kCenter, {0.f, 0.f}, {680.f, 80.f}, 26.f);
    auto* inform = World::Get().CreateObject("NewBoatNotice")->AddComponent<game::NewBoatUnlockInform>();
    inform->NewBoatUnlockMSG = notice;
    s.ui.MakeButton(
        "CrossButton", box, "", Builder::kTopRight, {-30.f, -30.f}, {56.f, 56.f}, inform,
        [inform] { inform->UnlockNewBoatInformMsg_Cross_Click(); }, "close", Color::White());
    s.ui.MakeButton("GarageButton", box, "garage", Builder::kBottom, {0.f, 55.f}, {260.f, 66.f}, &m,
                    [menu = &m, inform] {
                        inform->UnlockNewBoatInformMsg_Cross_Click();
                        menu->Garage_Click();
                        menu->CoinsPanelPositionManager(2);
                    });
    notice->SetActive(false);

    GameObject* cash = Dialog(s, "NotEnoughCash", {640.f, 260.f}, box);
    s.ui.Icon("Coin", box, "coin", Builder::kTop, {0.f, -55.f}, {70.f, 70.f});
    s.ui.Label("Message", box, "not_enough_cash", kCenter, {0.f, 0.f}, {600.f, 60.f}, 34.f, Style::kAccent);
    GameObject* cashRaw = cash;
    s.ui.MakeButton("OkButton", box, "ok", Builder::kBottom, {-130.f, 50.f}, {220.f, 64.f}, cash,
                    [cashRaw] { cashRaw->SetActive(false); });
    s.ui.MakeButton(
        "FreeCashButton", box, "free_cash", Builder::kBottom, {130.f, 50.f}, {240.f, 64.f}, &m,
        [menu = &m, cashRaw] {
            menu->FreeCashBtn_Click(1);
            cashRaw->SetActive(false);
        },
        "button", Style::kAccent, 22.f);
    cash->SetActive(false);
    m.NotEnoughCash = cash;
}

void BuildDailyReward(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* box = nullptr;
    GameObject* p = Dialog(s, "DailyRewradPanel", {1120.f, 520.f}, box);
    auto* reward = World::Get().CreateObject("DailyReward")->AddComponent<game::DailyRewardCheck>();
    reward->DailyRewradPanel = p;
    reward->cashText = m.CashText;
    s.ui.Label("Title", box, "daily_reward", Builder::kTop, {0.f, -50.f}, {900.f, 60.f}, 42.f, Style::kAccent);
    GameObject* tiles = s.ui.Node("Tiles", box, kCenter, {0.f, 10.f}, {1080.f, 300.f});
    for (int i = 0; i < 10; ++i) {
        const int col = i % 5, row = i / 5;
        GameObject* tile = s.ui.Node("Day" + std::to_string(i + 1), tiles, kCenter,
                                     {-420.f + 210.f * static_cast<float>(col), 70.f - 150.f * static_cast<float>(row)},
                                     {190.f, 135.f});
        auto* image = tile->AddComponent<Image>();
        image->sprite = "panel";
        image->color = Color::White();
        image->raycastTarget = false;
        s.ui.Label("Label", tile, "day_n", Builder::kTop, {0.f, -22.f}, {180.f, 36.f}, 24.f, Style::kText, i + 1);
        s.ui.Icon("Coin", tile, "coin", kCenter, {-50.f, -20.f}, {40.f, 40.f});
        s.ui.Value("Amount", tile, std::to_string(game::DailyRewardCheck::RewardFor(i)), kCenter, {20.f, -20.f},
                   {110.f, 44.f}, 30.f, Style::kAccent);
        reward->dailyRewardNormalImages.push_back(image);
    }
    reward->dailyRewardBorderSelector =
        s.ui.Icon("Selector", tiles, "white", kCenter, {-420.f, 70.f}, {206.f, 151.f}, Color(1.f, 0.85f, 0.2f, 0.4f));
    reward->dailyRewardBorderSelector->preserveAspect = false;
    s.ui.MakeButton(
        "ClaimButton", box, "claim", Builder::kBottom, {150.f, 60.f}, {260.f, 72.f}, reward,
        [reward] { reward->DailyReward_Claim_Btn_Click(); }, "button", Color::White());
    s.ui.MakeButton(
        "LaterButton", box, "later", Builder::kBottom, {-150.f, 60.f}, {220.f, 72.f}, reward,
        [reward] { reward->DailyReward_Cancel_Btn_Click(); }, "panel", Color::White());
    p->SetActive(false);
}

void BuildNamePrompt(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* box = nullptr;
    GameObject* p = Dialog(s, "PlayerNamePanel", {720.f, 340.f}, box);
    m.PlayerNamePanel = p;
    s.ui.Label("Title", box, "enter_name", Builder::kTop, {0.f, -55.f}, {680.f, 60.f}, 38.f, Style::kAccent);
    GameObject* field = s.ui.Node("EnterPlyerName", box, kCenter, {0.f, 5.f}, {520.f, 76.f});
    auto* fieldBg = field->AddComponent<Image>();
    fieldBg->sprite = "white";
    fieldBg->color = Color(0.95f, 0.95f, 0.98f, 1.f);
    auto* input = field->AddComponent<InputField>();
    input->SetCharacterLimit(16);
    Text* typed =
        s.ui.Value("Text", field, "", kCenter, {0.f, 0.f}, {500.f, 70.f}, 34.f, Color(0.1f, 0.1f, 0.15f, 1.f));
    Text* hint = s.ui.Label("Placeholder", field, "name_placeholder", kCenter, {0.f, 0.f}, {500.f, 70.f}, 34.f,
                            Color(0.5f, 0.5f, 0.55f, 1.f));
    input->textComponent = typed;
    input->placeholder = hint->gameObject();
    m.EnterPlyerName = input;
    s.Btn("StartButton", box, "start", Builder::kBottom, {0.f, 60.f}, {260.f, 72.f},
          s.Call([](auto& c) { c.StartBtn_Click(); }), "button", Color::White());
}

void BuildConsent(MenuScene& s) {
    GameObject* box = nullptr;
    GameObject* p = Dialog(s, "PrivacyDialog", {860.f, 420.f}, box);
    auto* policy = World::Get().CreateObject("Consent")->AddComponent<game::PrivacyPolicy>();
    policy->privacyPolicyDialogue = p;
    s.ui.Label("Title", box, "privacy_title", Builder::kTop, {0.f, -55.f}, {800.f, 60.f}, 38.f, Style::kAccent);
    s.ui.Label("Body", box, "privacy_body", kCenter, {0.f, 20.f}, {800.f, 150.f}, 24.f);
    s.ui.MakeButton(
        "ReadPolicyButton", box, "read_policy", Builder::kBottom, {-170.f, 60.f}, {300.f, 72.f}, policy,
        [policy] { policy->ShowPrivacyClicked(); }, "panel", Color::White(), 24.f);
    s.ui.MakeButton(
        "AcceptButton", box, "accept", Builder::kBottom, {170.f, 60.f}, {300.f, 72.f}, policy,
        [policy] { policy->AgreeBtnClicked(); }, "button", Color::White());
}

void BuildQuit(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* box = nullptr;
    GameObject* p = Dialog(s, "QuitPanel", {680.f, 300.f}, box);
    m.QuitPanel = p;
    s.ui.Label("Question", box, "quit_question", kCenter, {0.f, 40.f}, {640.f, 80.f}, 30.f);
    s.Btn("YesButton", box, "yes", Builder::kBottom, {-140.f, 60.f}, {220.f, 72.f},
          s.Call([](auto& c) { c.ExitYesClick(); }), "button", Color(1.f, 0.45f, 0.45f, 1.f));
    s.Btn("NoButton", box, "no", Builder::kBottom, {140.f, 60.f}, {220.f, 72.f}, s.Call([](auto& c) {
        c.ExitNoClick();
        if (c.QuitPanel) c.QuitPanel->SetActive(false);
    }),
          "button", Color::White());
    p->SetActive(false);
}

void BuildLoading(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.ui.Panel("LoadingPanel", s.canvas, Color(0.03f, 0.07f, 0.15f, 1.f), true);
    m.LoadingPanel = p;
    s.ui.Label("Title", p, "title", kCenter, {0.f, 120.f}, {900.f, 100.f}, 72.f, Style::kAccent);
    Text* label = s.ui.Label("LoadingText", p, "loading", kCenter, {0.f, -40.f}, {600.f, 50.f}, 32.f);
    GameObject* bar = s.ui.Node("LoadingBar", p, kCenter, {0.f, -110.f}, {700.f, 36.f});
    auto* barBg = bar->AddComponent<Image>();
    barBg->sprite = "panel";
    barBg->color = Color(0.15f, 0.2f, 0.3f, 1.f);
    auto* scrollbar = bar->AddComponent<Scrollbar>();
    scrollbar->SetInteractable(false);
    GameObject* handle = World::Get().CreateObject("Handle", bar);
    RectTransform::Of(handle)->Stretch();
    auto* fill = handle->AddComponent<Image>();
    fill->sprite = "white";
    fill->color = Style::kAccent;
    fill->raycastTarget = false;
    scrollbar->handleRect = handle->GetComponent<RectTransform>();
    scrollbar->SetValue(0.f);
    scrollbar->SetSize(0.f);
    auto* loop = p->AddComponent<game::levelLoadingMenuStart>();
    loop->slider = scrollbar;
    loop->loadingTxt = label;
}

void WireAudio(MenuScene& s, GameObject* menuObject) {
    AudioLibrary::Build();
    auto* source = menuObject->AddComponent<AudioSource>();
    auto* click = menuObject->AddComponent<game::ClickSoundSource>();
    AudioSource* sourceRaw = source;
    click->player = [sourceRaw](const std::string& clip, float volume) {
        if (AudioClipPtr c = AudioLibrary::Clip(clip)) sourceRaw->PlayOneShot(c, volume);
    };
    s.m->BtnClickSounds = click;
    s.m->btn_click = "ButtonClick";
    GameObject* music = World::Get().CreateObject("BackgroundMusic");
    auto* player = music->AddComponent<AudioSource>();
    player->clip = AudioLibrary::Clip("Music1");
    player->loop = true;
    player->playOnAwake = true;
    player->volume = 0.6f;
    s.m->BackgroundMusic = music;
}

}  // namespace

void BuildMenuScene(Scene&) {
    World& w = World::Get();
    Content::Build();
    menu_ui::Strings strings;
    strings.Load();
    MenuScene s(strings);

    GameObject* menuObject = w.CreateObject("MainMenu");
    s.m = menuObject->AddComponent<MainMenuTiderunnerz>();
    WireAudio(s, menuObject);

    GameObject* showcase = w.CreateObject("Showcase");
    BuildWorld(s, showcase);
    BuildBoats(s, showcase);

    s.canvas = w.CreateObject("Canvas");
    auto* canvas = s.canvas->AddComponent<Canvas>();
    canvas->referenceResolution = {1280.f, 720.f};
    RectTransform::Of(s.canvas);

    // Drawing order, bottom first: the screens, the cash panel, then the dialogs.
    BuildMainPanel(s);
    BuildRaceFlow(s);
    BuildLevelPanels(s);
    BuildGarage(s);
    BuildOptions(s);
    BuildAchievements(s);
    BuildCashPanel(s);
    BuildSocial(s);
    BuildNotices(s);
    BuildDailyReward(s);
    BuildNamePrompt(s);
    BuildConsent(s);
    BuildQuit(s);
    BuildLoading(s);

    // The persistent object lives in the menu, where the device class is known;
    // coming back to the menu makes a second copy, which removes itself.
    w.CreateObject("GameServices")->AddComponent<game::GmeObjNotDesScriptt>();
    BuildMenuLife();
}

}  // namespace scenes
