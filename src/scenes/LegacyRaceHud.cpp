/*
 * Builds the race overlay under one canvas: driving controls, clock, points, hits, countdown,
 * pause and result panels, and a loading cover. Pedals and steering buttons feed one
 * OnScreenControls component, while the gear, camera and skip buttons call the game manager and
 * camera controller passed in, which must live as long as those buttons can be pressed. The
 * returned struct holds the canvas and two groups of objects, drive controls and race information,
 * so a caller can treat each as a whole. Later children are drawn over earlier ones, so the order
 * of creation matters.
 */
#include "scenes/LegacyRaceHud.h"

#include "scenes/LegacyUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/legacy/CameraController.h"
#include "game/legacy/GameManager.h"
#include "game/legacy/RaceStartNumber.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/SpeedReadout.h"
#include "platform/vehicle/TouchButton.h"

namespace scenes {

using namespace engine;
using namespace legacy_ui;

namespace {

// Returns the panel switched off. Callers add their widgets to the panel and not to the box, so
// positions count from the panel's centre. The box is 440 high and centred 10 above that, spanning
// -210 to 230, and a button at -130 falls inside it.
GameObject* Modal(const std::string& name, GameObject* parent, const std::string& title, Color titleColour) {
    GameObject* p = Group(name, parent);
    Picture(p, "white", Color(0.f, 0.f, 0.f, 0.55f), true);
    GameObject* box = Node("Box", p, kMid, {0.f, 10.f}, {640.f, 440.f});
    Picture(box, "panel", kShade);
    Label("Title", p, title, kMid, {0.f, 170.f}, {600.f, 70.f}, 50.f, titleColour);
    p->SetActive(false);
    return p;
}
// Turns pointer events into a held state: down calls Press and up calls Release. Trigger and
// TouchButton sit on the same object, so the pointer copied into the handlers lives as long as the
// trigger that uses it.
platform::TouchButton* Pedal(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 pos,
                             Vector2 size, Color tint = Color::White()) {
    GameObject* g = Node(name, parent, kBottomRight, pos, size);
    Picture(g, sprite, tint, true);
    auto* b = g->AddComponent<platform::TouchButton>();
    auto* trigger = g->AddComponent<EventTrigger>();
    trigger->AddListener(PointerEventType::PointerDown, [b](const PointerEventData&) { b->Press(); });
    trigger->AddListener(PointerEventType::PointerUp, [b](const PointerEventData&) { b->Release(); });
    return b;
}

void BuildControls(GameObject* wavo, game::GameManager& gm, game::CameraController& cams, LegacyHud& hud) {
    // OnScreenControls sits on this group, yet its left and right buttons are in the steering
    // group further down. The two groups are siblings, so switching one off leaves the other on.
    GameObject* controls = Group("Controller Buttons", wavo);
    auto* onScreen = controls->AddComponent<platform::OnScreenControls>();
    onScreen->gas = Pedal("Gas", controls, "pedalGas", {-110.f, 110.f}, {140.f, 160.f});
    onScreen->brake = Pedal("Brake", controls, "pedalBrake", {-270.f, 100.f}, {130.f, 140.f});
    onScreen->handbrake = Pedal("Handbrake", controls, "pedalBrake", {-420.f, 95.f}, {110.f, 120.f}, kGold);
    // Walks pointers to the three fields, so no Ref is copied just to reach its object. The list
    // gets these pedals first and the three gear buttons after them.
    for (const Ref<platform::TouchButton>* pedal : {&onScreen->gas, &onScreen->brake, &onScreen->handbrake})
        hud.driveControls.emplace_back((*pedal)->gameObject());
    // The drive selector: forward, neutral and reverse latch a pedal; a light shows which.
    const struct {
        const char* button;
        const char* light;
        const char* letter;
        float y;
        // A member function pointer lets one loop connect all three gears. Note that neutral calls
        // Brake.
        void (game::GameManager::*choose)();
    } gears[] = {{"DriveForward", "ForwardImage", "F", 330.f, &game::GameManager::Accelerator},
                 {"DriveNeutral", "NeutralImage", "N", 270.f, &game::GameManager::Brake},
                 {"DriveReverse", "ReverseImage", "R", 210.f, &game::GameManager::Reverse}};
    game::GameManager* m = &gm;
    for (const auto& gear : gears) {
        // The halo behind a gear button: on for the gear chosen (all three until one is).
        GameObject* halo = Node(gear.light, controls, kBottomRight, {-420.f, gear.y}, {68.f, 68.f});
        // Made before its button and therefore drawn behind it. At 68 wide against 54 it shows as
        // a rim of 7 units round the button.
        Picture(halo, "buttonRound", Color(0.35f, 1.f, 0.45f, 1.f));
        Button* b =
            Btn(gear.button, controls, gear.letter, kBottomRight, {-420.f, gear.y}, {54.f, 54.f}, "buttonRound");
        // Copied out of the table because the table is local to this function, while the handler
        // runs later.
        auto choose = gear.choose;
        b->AddListener(m, [m, choose] { (m->*choose)(); });
        hud.driveControls.emplace_back(b->gameObject());
    }
    game::CameraController* c = &cams;
    Btn("Change Camera Button", controls, "CAM", kTopRight, {-140.f, -60.f}, {80.f, 70.f}, "buttonRound")
        ->AddListener(c, [c] { c->CameraChange_Click(); });

    GameObject* steering = Group("SteeringWheelPanel", wavo);
    // Same press and release wiring as Pedal, but anchored at the bottom left. The lambda may
    // capture by reference because it is called only within this function; the event handlers
    // outlive it and so copy the button pointer.
    auto side = [&](const char* name, const char* sprite, float x) {
        GameObject* g = Node(name, steering, kBottomLeft, {x, 110.f}, {130.f, 130.f});
        Picture(g, sprite, Color::White(), true);
        auto* b = g->AddComponent<platform::TouchButton>();
        auto* trigger = g->AddComponent<EventTrigger>();
        trigger->AddListener(PointerEventType::PointerDown, [b](const PointerEventData&) { b->Press(); });
        trigger->AddListener(PointerEventType::PointerUp, [b](const PointerEventData&) { b->Release(); });
        return b;
    };
    onScreen->left = side("Left", "left", 110.f);
    onScreen->right = side("Right", "right", 270.f);

    GameObject* dash = Node("Dashboard", wavo, {0.5f, 0.f}, {0.f, 60.f}, {260.f, 70.f});
    Picture(dash, "panel", kShade);
    auto* speed = dash->AddComponent<platform::SpeedReadout>();
    speed->readout = Label("Speed", dash, "0 KMH", kMid, {0.f, 0.f}, {250.f, 60.f}, 34.f);
}

}  // namespace

// The hits argument sets both the range of the slider and its starting value. The manager's timer
// must already hold the race's starting time, because the clock text is formatted from it once
// here.
LegacyHud BuildLegacyRaceHud(game::GameManager& gm, game::CameraController& cams, const std::string& title, int hits) {
    LegacyHud hud;
    GameObject* wavo = World::Get().CreateObject("WavoCanvas");
    wavo->AddComponent<Canvas>();
    RectTransform::Of(wavo);
    hud.canvas = wavo;

    BuildControls(wavo, gm, cams, hud);

    GameObject* clock = Node("TextTimer", wavo, kTop, {0.f, -40.f}, {300.f, 56.f});
    {
        // The text goes straight on the TextTimer object and not on a child label, so whoever
        // finds the object by name has the component at hand.
        auto* t = clock->AddComponent<Text>();
        t->fontSize = 40.f;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color::White();
        t->raycastTarget = false;
        t->SetText(game::GameManager::FormatClock(gm.timer));
    }
    GameObject* points = Node("points", wavo, kTopLeft, {130.f, -50.f}, {220.f, 80.f});
    Picture(points, "panel", kShade);
    Label("Caption", points, "POINTS", kMid, {0.f, 20.f}, {200.f, 30.f}, 20.f, kGold);
    Label("Score", points, "0", kMid, {0.f, -12.f}, {200.f, 40.f}, 34.f);

    GameObject* hitsGroup = Node("HitsGroup", wavo, kTopLeft, {130.f, -130.f}, {220.f, 60.f});
    Label("Caption", hitsGroup, "HITS LEFT", kMid, {0.f, 16.f}, {200.f, 26.f}, 18.f, kGold);
    // The slider itself sits at the canvas root, where its path is looked up.
    GameObject* sliderObject = Node("hits slider", wavo, kTopLeft, {130.f, -148.f}, {200.f, 16.f});
    Picture(sliderObject, "white", Color(0.f, 0.f, 0.f, 0.5f));
    auto* slider = sliderObject->AddComponent<Slider>();
    // With 5 hits the range is 0 to 5 in whole steps and the bar starts full. It only displays the
    // count, so the player cannot drag it.
    slider->SetRange(0.f, static_cast<float>(hits));
    slider->SetWholeNumbers(true);
    slider->SetInteractable(false);
    GameObject* fill = Group("Fill", sliderObject);
    Picture(fill, "white", Color(0.95f, 0.35f, 0.25f, 1.f));
    slider->fillRect = RectTransform::Of(fill);
    // Set after the range and the fill, so the value falls inside the range and the slider already
    // has a bar to size. The silent setter keeps value listeners from being called during the
    // build.
    slider->SetValueWithoutNotify(static_cast<float>(hits));
    // The slider is listed next to HitsGroup because it is not its child: hiding the group alone
    // would leave the bar on screen.
    hud.raceInfo = {clock, points, hitsGroup, sliderObject};

    Label("texttouchrings", wavo, "", kTop, {0.f, -120.f}, {900.f, 56.f}, 40.f, kGold);
    // Switched off from the start, unlike the ring text above, which is on but empty.
    Label("startingtext", wavo, "", kMid, {0.f, 180.f}, {600.f, 50.f}, 30.f)->gameObject()->SetActive(false);

    GameObject* number = Node("StartNumber", wavo, kMid, {0.f, 60.f}, {220.f, 220.f});
    auto* picture = Picture(number, "count3");
    auto* countdown = number->AddComponent<game::RaceStartNumber>();
    // The first sprite is the one the image already shows, so the countdown begins without a
    // change of picture. The set runs count3, count2, count1 and then countGo.
    countdown->NumerImg1 = "count3";
    countdown->NumerImg2 = "count2";
    countdown->NumerImg3 = "count1";
    countdown->GoImg = "countGo";
    countdown->ThisImage = picture;

    Btn("PauseButton", wavo, "", kTopRight, {-55.f, -60.f}, {70.f, 70.f}, "pause");
    Button* skip = Btn("skipbutton", wavo, "SKIP", kBottomRight, {-120.f, 60.f}, {180.f, 64.f});
    game::CameraController* c = &cams;
    skip->AddListener(c, [c] { c->SkipBtn_Click(); });

    // RESTART and MENU appear again in both result panels, so these names are unique only below
    // their own panel and a lookup has to include it.
    GameObject* pause = Modal("PausePanel", wavo, "PAUSED", Color::White());
    Btn("RESUME", pause, "RESUME", kMid, {0.f, 60.f}, {300.f, 70.f});
    Btn("RESTART", pause, "RESTART", kMid, {0.f, -30.f}, {300.f, 70.f});
    Btn("MENU", pause, "MENU", kMid, {0.f, -120.f}, {300.f, 70.f});

    GameObject* complete = Modal("LevelComplete", wavo, "LEVEL COMPLETE", kGold);
    Label("RaceCaption", complete, "RACE SCORE", kMid, {-150.f, 30.f}, {260.f, 34.f}, 24.f, kGold);
    Label("TotalCaption", complete, "TOTAL SCORE", kMid, {150.f, 30.f}, {260.f, 34.f}, 24.f, kGold);
    Btn("NEXT", complete, "NEXT", kMid, {190.f, -130.f}, {170.f, 66.f});
    Btn("RESTART", complete, "RESTART", kMid, {0.f, -130.f}, {170.f, 66.f});
    Btn("MENU", complete, "MENU", kMid, {-190.f, -130.f}, {170.f, 66.f});

    GameObject* failed = Modal("LevelFailed", wavo, "LEVEL FAILED", Color(1.f, 0.4f, 0.35f, 1.f));
    Btn("RESTART", failed, "RESTART", kMid, {100.f, -130.f}, {180.f, 66.f});
    Btn("MENU", failed, "MENU", kMid, {-100.f, -130.f}, {180.f, 66.f});

    // Written when the level is complete, drawn over its panel.
    Label("CURRENT SCORE", wavo, "", kMid, {-150.f, -20.f}, {260.f, 60.f}, 46.f);
    // This total and the race score before it stand at x = 150 and -150, under the matching
    // captions of the complete panel, since both parents share the same centre. They are not
    // children of that panel, so hiding it does not hide them.
    Label("TotalSCORE", wavo, "", kMid, {150.f, -20.f}, {260.f, 60.f}, 46.f);
    Label("finishtitle", wavo, "", kMid, {0.f, 105.f}, {600.f, 50.f}, 34.f);

    // Left switched on and fully opaque, so it covers the race until it is switched off. It has to
    // stay the last child of the canvas to lie over everything else, result panels included.
    GameObject* loading = Group("LoadingPanel", wavo);
    Picture(loading, "white", Color(0.02f, 0.05f, 0.1f, 1.f), true);
    Label("Title", loading, title, kMid, {0.f, 40.f}, {900.f, 80.f}, 56.f, kGold);
    Label("Loading", loading, "LOADING...", kMid, {0.f, -40.f}, {600.f, 50.f}, 30.f);
    return hud;
}

}  // namespace scenes
