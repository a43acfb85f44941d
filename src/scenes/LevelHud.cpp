/*
 * Builds the race HUD in two passes. The Build functions create the canvases and their objects,
 * storing references to them in the race manager, the RaceUI and the jet ski's controller; the
 * style functions then place and draw those objects through the stored references. BuildLevelHud
 * fixes the order: ClearLooks blanks the plain images between the two passes, so whatever is
 * styled before it on the two canvases it visits is lost. The jet ski's HUD and the screen fade
 * lie outside its reach and style themselves as they are built, while the boat's extra controls
 * and the speed dial are built after it.
 */
#include "scenes/LevelHud.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boat/AccelerateControl.h"
#include "game/boat/BikeController.h"
#include "game/boat/SteeringWheel2.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceUI.h"
#include "game/race/Statistics.h"
#include "platform/vehicle/OnScreenControls.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/TouchButton.h"
#include "scenes/RaceHudLook.h"

namespace scenes {

using namespace engine;
using game::RaceUI;

namespace {

// --- HUD helpers.
GameObject* Ui(const std::string& name, GameObject* parent) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g);
    return g;
}
// The text gets no font size, alignment or colour here. On the race and boat canvases ClearLooks
// gives it defaults and At may refine them; elsewhere the caller passes the result straight to
// Style.
Text* Label(const std::string& name, GameObject* parent, const std::string& text = "") {
    GameObject* g = Ui(name, parent);
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    return t;
}
// The image has no sprite or colour of its own yet, so a panel needs Backdrop, Icon or direct
// settings to get its look. The active flag sets the start state: most screens are built hidden.
GameObject* Panel(const std::string& name, GameObject* parent, bool active) {
    GameObject* g = Ui(name, parent);
    g->AddComponent<Image>();
    g->SetActive(active);
    return g;
}
// A template, so that each caller's lambda, whose type is unique, is forwarded to the button as it
// is.
template <class F>
GameObject* ButtonObject(const std::string& name, GameObject* parent, F&& onClick) {
    GameObject* g = Ui(name, parent);
    g->AddComponent<Image>();
    g->AddComponent<Button>()->AddListener(std::forward<F>(onClick));
    return g;
}
// The row object itself is not in the returned struct. Code that must move or hide a whole row
// reaches it as the parent of the position text, so that text has to stay a direct child of the
// row. Without details the other three texts keep their default value.
RaceUI::RacerInfoUI Row(const std::string& name, GameObject* parent, bool withDetails) {
    GameObject* row = Ui(name, parent);
    RaceUI::RacerInfoUI r;
    r.position = Label("Position", row);
    r.name = Label("Name", row);
    if (withDetails) {
        r.vehicleName = Label("VehicleName", row);
        r.bestLapTime = Label("BestLapTime", row);
        r.totalTime = Label("TotalTime", row);
    }
    return r;
}

// --- The HUD's look: where each object sits and how it is drawn.
void Place(GameObject* g, Vector2 anchor, Vector2 position, Vector2 size) {
    // The anchor is a fraction of the parent's rectangle and the position an offset from it, so
    // the result depends on the parent's size: parents are stretched or placed as well. With
    // kTopRight and {-190, -40} the object lies 190 left of and 40 below the parent's top right
    // corner.
    if (g) RectTransform::Of(g)->Place(anchor, position, size);
}
// Returns its argument, null included, so it can wrap a Label call. Turning off raycastTarget
// keeps a caption from taking the pointer away from the button under it.
Text* Style(Text* t, float fontSize, TextAnchor align, Color c = Color::White()) {
    if (!t) return t;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = c;
    t->raycastTarget = false;
    return t;
}
// Undoes for one panel what ClearLooks did to it: the image becomes visible and takes the pointer
// again. It must therefore run after ClearLooks.
void Backdrop(GameObject* g, Color c) {
    if (!g) return;
    RectTransform::Of(g)->Stretch();
    if (auto* img = g->GetComponent<Image>()) {
        img->color = c;
        img->raycastTarget = true;  // a modal panel takes the clicks
    }
}
// Sets the sprite but neither colour nor raycastTarget. An image that ClearLooks made transparent
// stays invisible after this call until something gives it a colour with some alpha.
void Icon(GameObject* g, const char* sprite, Vector2 anchor, Vector2 position, Vector2 size) {
    if (!g) return;
    Place(g, anchor, position, size);
    if (auto* img = g->GetComponent<Image>()) {
        img->sprite = sprite;
        img->preserveAspect = true;
    }
}

// A text placed and styled in one go (a missing text is skipped).
void At(const Ref<Text>& t, Vector2 anchor, Vector2 pos, Vector2 size, float font, TextAnchor align,
        Color c = Color::White()) {
    if (!t) return;
    Place(t->gameObject(), anchor, pos, size);
    Style(t.get(), font, align, c);
}

// Anchors count x from left to right and y from bottom to top, both from 0 to 1. Offsets from a
// top anchor are therefore negative in y, and offsets from a right anchor negative in x.
const Vector2 kTopLeft{0.f, 1.f}, kTopRight{1.f, 1.f}, kMiddle{0.5f, 0.5f}, kTop{0.5f, 1.f};

// --- The HUD's look, screen by screen. Every plain image starts invisible
// and lets clicks through; buttons and touch controls get their sprites after.
void ClearLooks(GameObject* canvas, GameObject* wavo) {
    for (GameObject* root : {canvas, wavo})
        root->Visit(true, [](GameObject& g) {
            auto* img = g.GetComponent<Image>();
            // Images that belong to a button, a touch button or the boat's wheel are left alone
            // because they have to be seen and to catch the pointer. The test is by component on
            // the same object, so an image on a child of a button is cleared all the same.
            if (img && !g.GetComponent<Button>() && !g.GetComponent<platform::TouchButton>() &&
                !g.GetComponent<platform::SteeringWheelControl>()) {
                img->color = Color(0.f, 0.f, 0.f, 0.f);
                img->raycastTarget = false;
            }
            // Texts have no such exception: even a button's caption falls back to size 26, white,
            // left-aligned. Text that needs another look has to be styled after this pass.
            if (auto* t = g.GetComponent<Text>()) Style(t, 26.f, TextAnchor::MiddleLeft);
            return true;
        });
}

void StyleRacePanel(RaceUI& ui) {
    // These containers are stretched first because the texts below are anchored to them. Top right
    // of RacePanel is top right of the screen only if the panel fills its canvas.
    for (const Ref<GameObject>* g : {&ui.racePanel, &ui.Speedometer, &ui.raceResultsPanel})
        if (*g) RectTransform::Of(g->get())->Stretch();
    // Found by the name BuildRacePanel gives it, as RaceUI holds no reference to this object; the
    // two strings must change together.
    if (GameObject* standings = ui.racePanel ? ui.racePanel->transform().Find("Standings")->gameObject() : nullptr)
        RectTransform::Of(standings)->Stretch();
    auto& r = ui.racingUI;
    At(r.rank, kTopLeft, {170.f, -40.f}, {300.f, 44.f}, 34.f, TextAnchor::MiddleLeft);
    At(r.lap, kTopLeft, {170.f, -84.f}, {300.f, 40.f}, 28.f, TextAnchor::MiddleLeft);
    // The four time lines step down by 34, their own height: -40, -74, -108, -142. A fifth line or
    // a larger height means shifting those below.
    At(r.currentLapTime, kTopRight, {-190.f, -40.f}, {340.f, 34.f}, 24.f, TextAnchor::MiddleRight);
    At(r.previousLapTime, kTopRight, {-190.f, -74.f}, {340.f, 34.f}, 24.f, TextAnchor::MiddleRight);
    At(r.bestLapTime, kTopRight, {-190.f, -108.f}, {340.f, 34.f}, 24.f, TextAnchor::MiddleRight);
    At(r.totalTime, kTopRight, {-190.f, -142.f}, {340.f, 34.f}, 24.f, TextAnchor::MiddleRight);
    At(r.countdown, kMiddle, {0.f, 80.f}, {600.f, 140.f}, 110.f, TextAnchor::MiddleCenter, Color(1.f, 0.85f, 0.2f));
    At(r.raceInfo, kTop, {0.f, -200.f}, {900.f, 50.f}, 34.f, TextAnchor::MiddleCenter);
    At(r.finishedText, kMiddle, {0.f, 60.f}, {900.f, 100.f}, 72.f, TextAnchor::MiddleCenter, Color(1.f, 0.85f, 0.2f));
    At(r.wrongwayText, kTop, {0.f, -260.f}, {700.f, 60.f}, 48.f, TextAnchor::MiddleCenter, Color(1.f, 0.2f, 0.2f));
    At(ui.vehicleUI.currentSpeed, {1.f, 0.f}, {-190.f, 250.f}, {300.f, 50.f}, 40.f, TextAnchor::MiddleCenter);
    At(ui.vehicleUI.currentGear, {1.f, 0.f}, {-190.f, 290.f}, {300.f, 30.f}, 22.f, TextAnchor::MiddleCenter);
    for (size_t k = 0; k < r.inRaceStandings.size(); ++k) {
        const RaceUI::RacerInfoUI& row = r.inRaceStandings[k];
        // The row object is reached through its position text, so a row without one cannot be
        // placed and is passed over.
        if (!row.position) continue;
        GameObject* rowObject = row.position->transform()->parent()->gameObject();
        // Rows go down in steps of 30, starting at -140: the first row (k = 0) lies at -140 and
        // the eighth (k = 7) at -140 - 210 = -350.
        Place(rowObject, kTopLeft, {170.f, -140.f - 30.f * static_cast<float>(k)}, {300.f, 28.f});
        At(row.position, {0.f, 0.5f}, {20.f, 0.f}, {40.f, 28.f}, 22.f, TextAnchor::MiddleLeft);
        At(row.name, {0.f, 0.5f}, {170.f, 0.f}, {240.f, 28.f}, 22.f, TextAnchor::MiddleLeft);
    }
    // Pause and camera are 80 apart at a width of 70, which leaves a gap of 10. Both are children
    // of the canvas, not of RacePanel, so hiding that panel does not hide them; the respawn button
    // is on the boat's canvas.
    Icon(ui.PauseBtn.get(), "pause", kTopRight, {-50.f, -200.f}, {70.f, 70.f});
    Icon(ui.CameraBtn.get(), "settings", kTopRight, {-130.f, -200.f}, {70.f, 70.f});
    Icon(ui.RespawnBtn.get(), "restart", {0.f, 0.5f}, {60.f, 0.f}, {70.f, 70.f});
}

// Black at 65% opacity: the race stays dimly visible behind a panel. The pause panel uses it too.
const Color kShade(0.f, 0.f, 0.f, 0.65f);

void StyleResultScreens(game::RaceManager& rm, RaceUI& ui) {
    for (const Ref<GameObject>* p : {&ui.failRacePanel, &ui.raceCompletePanel, &ui.LoadingPanel})
        Backdrop(p->get(), kShade);
    if (ui.failTitle)
        At(ui.failTitle, kMiddle, {0.f, 120.f}, {900.f, 80.f}, 60.f, TextAnchor::MiddleCenter, Color(1.f, 0.3f, 0.3f));
    if (ui.failReason) At(ui.failReason, kMiddle, {0.f, 40.f}, {900.f, 50.f}, 30.f, TextAnchor::MiddleCenter);
    // Both panels got their buttons from RestartAndExitButtons, and the lookups below rely on the
    // names used there. The pause panel has buttons of the same names but is not handled here.
    for (GameObject* p : {ui.failRacePanel.get(), ui.raceCompletePanel.get()}) {
        if (!p) continue;
        Icon(p->transform().Find("RestartBtn")->gameObject(), "restart", {0.5f, 0.f}, {-70.f, 90.f}, {100.f, 100.f});
        Icon(p->transform().Find("ExitBtn")->gameObject(), "home", {0.5f, 0.f}, {70.f, 90.f}, {100.f, 100.f});
    }
    for (size_t k = 0; k < ui.raceResults.size(); ++k) {
        const RaceUI::RacerInfoUI& row = ui.raceResults[k];
        GameObject* rowObject = row.position->transform()->parent()->gameObject();
        // Result rows step down by 44 at a height of 40: k = 0 lies at -120 and k = 7 at -120 -
        // 308 = -428. The fields below are anchored to the row's left edge, so moving the row
        // moves the whole line.
        Place(rowObject, kTop, {0.f, -120.f - 44.f * static_cast<float>(k)}, {1000.f, 40.f});
        const Vector2 left{0.f, 0.5f};
        At(row.position, left, {40.f, 0.f}, {60.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
        At(row.name, left, {230.f, 0.f}, {260.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
        At(row.vehicleName, left, {480.f, 0.f}, {220.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
        At(row.bestLapTime, left, {700.f, 0.f}, {200.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
        At(row.totalTime, left, {890.f, 0.f}, {200.f, 40.f}, 26.f, TextAnchor::MiddleLeft);
    }
    At(ui.rewardTexts.rewardCurrency, {0.5f, 0.f}, {0.f, 260.f}, {800.f, 36.f}, 26.f, TextAnchor::MiddleCenter);
    At(ui.rewardTexts.rewardVehicle, {0.5f, 0.f}, {0.f, 225.f}, {800.f, 36.f}, 26.f, TextAnchor::MiddleCenter);
    At(ui.rewardTexts.rewardTrack, {0.5f, 0.f}, {0.f, 190.f}, {800.f, 36.f}, 26.f, TextAnchor::MiddleCenter);
    // CashUIPanel and FailedPanel get the same place and size, so they would cover each other if
    // both were active. Both are built hidden.
    Place(rm.CashUIPanel.get(), {0.5f, 0.f}, {0.f, 170.f}, {500.f, 80.f});
    if (rm.CashText)
        At(rm.CashText, {0.5f, 0.5f}, {-60.f, 0.f}, {260.f, 60.f}, 44.f, TextAnchor::MiddleCenter,
           Color(1.f, 0.85f, 0.2f));
    // The button is a child of CashUIPanel, so its offset counts from the middle of that panel:
    // 170 to the right, beside the cash text at -60.
    Icon(rm.nextButton.get(), "next", {0.5f, 0.5f}, {170.f, 0.f}, {90.f, 90.f});
    Place(rm.FailedPanel.get(), {0.5f, 0.f}, {0.f, 170.f}, {500.f, 80.f});
    // ClearLooks left both images with zero alpha and Icon does not change colour. Without this
    // half-opaque black the panels, and the sprite set on FailedPanel just below, would not show.
    for (GameObject* p : {rm.CashUIPanel.get(), rm.FailedPanel.get()})
        if (Image* img = p ? p->GetComponent<Image>() : nullptr) img->color = Color(0.f, 0.f, 0.f, 0.5f);
    if (rm.FailedPanel) Icon(rm.FailedPanel.get(), "close", {0.5f, 0.f}, {0.f, 170.f}, {500.f, 80.f});
}

// The boat's touch controls.
void StyleBoatControls(game::RaceManager& rm) {
    // These are the final places and sizes; they replace the 140 by 140 squares from
    // BuildBoatControls. The left and right buttons share the bottom left corner with the wheel
    // and overlap it if shown together.
    Icon(rm.Gas.get(), "pedalGas", {1.f, 0.f}, {-110.f, 110.f}, {140.f, 160.f});
    Icon(rm.Brake.get(), "pedalBrake", {1.f, 0.f}, {-270.f, 100.f}, {130.f, 140.f});
    Icon(rm.Left.get(), "left", {0.f, 0.f}, {110.f, 110.f}, {130.f, 130.f});
    Icon(rm.Right.get(), "right", {0.f, 0.f}, {270.f, 110.f}, {130.f, 130.f});
    Icon(rm.steering.get(), "steeringWheel", {0.f, 0.f}, {180.f, 180.f}, {260.f, 260.f});
}

// The jet ski's HUD under "JetskiCanvas": its controller, the dashboard in
// the middle of the bottom edge, steering on the left (the two buttons or the
// wheel, by control mode), throttle, reverse, brake and shift on the right,
// and the upright reset on the left edge.
void BuildJetskiHud(GameObject* jetski, game::RaceManager& rm) {
    // The controller sits on the canvas object itself, above the controls that call it. The
    // handlers below keep a bare pointer to it, so it has to live as long as they do.
    // BuildLevelHud also reads this reference later to find the speedometer.
    auto* bike = jetski->AddComponent<game::BikeController>();
    rm.BikeControllerScript = bike;
    game::BikeController* b = bike;

    // Dashboard.
    GameObject* speedo = Ui("SpeedoMeter", jetski);
    Place(speedo, {0.5f, 0.f}, {0.f, 100.f}, {300.f, 170.f});
    bike->SpeedoMeterObjj = speedo;
    GameObject* dial = Panel("Dial", speedo, true);
    Icon(dial, "buttonRound", {0.5f, 0.5f}, {0.f, 10.f}, {150.f, 150.f});
    Image* dialImage = dial->GetComponent<Image>();
    // Set after Icon, which leaves the colour alone: the round button sprite becomes a dark,
    // half-transparent disc. It is a display, so it lets the pointer through.
    dialImage->color = Color(0.f, 0.f, 0.f, 0.55f);
    dialImage->raycastTarget = false;
    GameObject* needle = Panel("TachometerNeedle", speedo, true);
    // The last argument puts the pivot at the middle of the needle's lower end, and the position
    // is the dial's centre, so the needle turns about the centre like a hand. Its length of 66
    // stays inside the dial's radius of 150 / 2 = 75.
    RectTransform::Of(needle)->Place({0.5f, 0.5f}, {0.f, 10.f}, {6.f, 66.f}, {0.5f, 0.f});
    Image* needleImage = needle->GetComponent<Image>();
    needleImage->sprite = "white";
    needleImage->color = Color(1.f, 0.25f, 0.15f);
    needleImage->raycastTarget = false;
    bike->BikeUI.tachometerNeedle = needleImage;
    GameObject* bar = Panel("BarShift", speedo, true);
    Place(bar, {0.5f, 0.f}, {0.f, 8.f}, {220.f, 14.f});
    Image* barImage = bar->GetComponent<Image>();
    barImage->sprite = "nitroFill";
    // A horizontal fill lets a fraction of the bar be drawn. The fraction is not set here.
    barImage->fillMethod = FillMethod::Horizontal;
    barImage->raycastTarget = false;
    bike->BikeUI.barShiftGUI = barImage;
    Text* speed = Style(Label("SpeedText", speedo, "0"), 34.f, TextAnchor::MiddleCenter);
    Place(speed->gameObject(), {0.5f, 0.5f}, {0.f, -20.f}, {140.f, 40.f});
    bike->BikeUI.speedText = speed;
    Text* gear = Style(Label("GearText", speedo, "N"), 34.f, TextAnchor::MiddleCenter);
    Place(gear->gameObject(), {0.5f, 0.5f}, {112.f, 10.f}, {60.f, 44.f});
    bike->BikeUI.GearText = gear;

    // Touch controls. A held button calls `down` on pointer down and `up` on
    // pointer up.
    GameObject* all = Ui("AllTouchControls", jetski);
    RectTransform::Of(all)->Stretch();
    bike->AllTouchControls = all;
    // The two actions are captured by value because the pointer events arrive long after this
    // function has returned. The release action matters as much as the press: it is what puts the
    // controller's input back to zero.
    auto held = [](const std::string& name, GameObject* parent, const char* sprite, Vector2 anchor, Vector2 position,
                   Vector2 size, std::function<void()> down, std::function<void()> up) {
        GameObject* g = Panel(name, parent, true);
        Icon(g, sprite, anchor, position, size);
        auto* trigger = g->AddComponent<EventTrigger>();
        trigger->AddListener(PointerEventType::PointerDown, [down](const PointerEventData&) { down(); });
        trigger->AddListener(PointerEventType::PointerUp, [up](const PointerEventData&) { up(); });
        return g;
    };
    // The text fills the button and is centred in it. As Style turns off its raycastTarget, a
    // press on the caption still lands on the button's own image.
    auto caption = [](GameObject* g, const char* text) {
        Text* t = Style(Label("Label", g, text), 22.f, TextAnchor::MiddleCenter, Color(0.1f, 0.1f, 0.1f));
        RectTransform::Of(t->gameObject())->Stretch();
    };

    // The two steering buttons and the wheel have a group each, so one way of steering can be
    // shown without the other. The pedals hang directly under the common parent and stay in either
    // case.
    GameObject* buttons = Ui("ButtonsBTns", all);
    RectTransform::Of(buttons)->Stretch();
    bike->ButtonsBTns = buttons;
    // Steering runs from -1 for left to 1 for right; letting go of either button sends 0, straight
    // ahead.
    held(
        "Left", buttons, "left", {0.f, 0.f}, {110.f, 110.f}, {130.f, 130.f}, [b] { b->BikeSteer(-1.f); },
        [b] { b->BikeSteer(0.f); });
    held(
        "Right", buttons, "right", {0.f, 0.f}, {270.f, 110.f}, {130.f, 130.f}, [b] { b->BikeSteer(1.f); },
        [b] { b->BikeSteer(0.f); });

    // The wheel registers its own press, drag and release handlers.
    GameObject* steeringGroup = Ui("SteeringBTns", all);
    RectTransform::Of(steeringGroup)->Stretch();
    bike->SteeringBTns = steeringGroup;
    GameObject* wheelObject = Panel("SteeringWheel", steeringGroup, true);
    Icon(wheelObject, "steeringWheel", {0.f, 0.f}, {180.f, 180.f}, {260.f, 260.f});
    // The trigger goes on before the wheel component, so it is already there for the handlers the
    // wheel registers. Keep this order.
    wheelObject->AddComponent<EventTrigger>();
    auto* wheel = wheelObject->AddComponent<game::SteeringWheel2>();
    wheel->UI_Element = wheelObject->GetComponent<Image>();
    bike->SteeringWheel2Script = wheel;

    held(
        "Gas", all, "pedalGas", {1.f, 0.f}, {-110.f, 110.f}, {140.f, 160.f}, [b] { b->BikeAccelForward(1.f); },
        [b] { b->BikeAccelForward(0.f); });
    // The pedal drawn with the brake sprite drives backwards. Braking is the round button below it
    // in the code, which calls the handbrake.
    held(
        "Reverse", all, "pedalBrake", {1.f, 0.f}, {-270.f, 100.f}, {130.f, 140.f}, [b] { b->BikeAccelBack(1.f); },
        [b] { b->BikeAccelBack(0.f); });
    GameObject* brake = held(
        "Brake", all, "buttonRound", {1.f, 0.f}, {-270.f, 250.f}, {110.f, 110.f}, [b] { b->BikeHandBrake(1); },
        [b] { b->BikeHandBrake(0); });
    caption(brake, "BRAKE");
    GameObject* shift = held(
        "Shift", all, "buttonRound", {1.f, 0.f}, {-110.f, 270.f}, {110.f, 110.f}, [b] { b->BikeShift(1); },
        [b] { b->BikeShift(0); });
    caption(shift, "SHIFT");
    // A plain button, unlike the held controls above: one click makes one call, and there is no
    // release action.
    GameObject* reset = ButtonObject("Reset", all, [b] { b->RestBike(); });
    Icon(reset, "restart", {0.f, 0.5f}, {60.f, 0.f}, {70.f, 70.f});
}

// The speed gauge's dial and needle above the speed readout: the needle
// turns from 120 degrees left of up at rest to 120 degrees right at 300 km/h.
void BuildSpeedDial(RaceUI& ui) {
    // Runs after ClearLooks on purpose. The gauge is part of the race canvas, so a dial built
    // earlier would have had its colours wiped and been invisible.
    GameObject* gauge = ui.Speedometer.get();
    if (!gauge) return;
    GameObject* dial = Ui("Dial", gauge);
    RectTransform::Of(dial)->Place({1.f, 0.f}, {-190.f, 375.f}, {100.f, 100.f});
    auto* face = dial->AddComponent<Image>();
    face->sprite = "buttonRound";
    face->color = Color(0.05f, 0.08f, 0.15f, 0.8f);
    face->raycastTarget = false;
    GameObject* needle = Ui("Needle", dial);
    // The pivot is at the needle's lower end, on the dial's centre. At 46 long it stays inside the
    // dial's radius of 50.
    RectTransform::Of(needle)->Place({0.5f, 0.5f}, {0.f, 0.f}, {5.f, 46.f}, {0.5f, 0.f});
    auto* line = needle->AddComponent<Image>();
    line->color = Color(1.f, 0.35f, 0.2f, 1.f);
    line->raycastTarget = false;
    RaceUI::VehicleUI& v = ui.vehicleUI;
    v.needle = RectTransform::Of(needle);
    v.minNeedleAngle = 120.f;
    v.maxNeedleAngle = -120.f;
    // At 150 km/h this gives 150 / -120 x -0.4 = 0.5, half of the 240 degree sweep, so the needle
    // points straight up. A scale ending at 240 km/h would need -0.5, since the factor is -120
    // divided by the top speed.
    v.rotationMultiplier = -0.4f;  // (speed / -120) x -0.4 = speed / 300
}

// A touch control held from pointer down to pointer up.
platform::TouchButton* HoldButton(GameObject* g) {
    // The component holds the pressed state for OnScreenControls, which gets the returned pointer.
    // It also marks the object as a control for ClearLooks, which then keeps its image. The caller
    // adds the image: some use Panel, others add it themselves.
    auto* b = g->AddComponent<platform::TouchButton>();
    auto* trigger = g->AddComponent<EventTrigger>();
    trigger->AddListener(PointerEventType::PointerDown, [b](const PointerEventData&) { b->Press(); });
    trigger->AddListener(PointerEventType::PointerUp, [b](const PointerEventData&) { b->Release(); });
    return b;
}

// The boat's handbrake pedal, the three-way drive selector that latches a
// pedal (forward: gas, neutral: handbrake, reverse: brake) with its three
// indicator lights, and the nitro button with its gauge. The nitro button
// stays hidden: boosting is not part of the boat's controls yet.
void BuildBoatExtras(GameObject* controls, platform::OnScreenControls* onScreen) {
    // Sets the full look at once, as neither ClearLooks nor StyleBoatControls runs after this. The
    // handbrake shares its sprite with the brake pedal, and the tint tells them apart.
    auto held = [&](const std::string& name, Vector2 position, Vector2 size, const char* sprite, Color tint) {
        GameObject* g = Ui(name, controls);
        RectTransform::Of(g)->Place({1.f, 0.f}, position, size);
        auto* img = g->AddComponent<Image>();
        img->sprite = sprite;
        img->preserveAspect = true;
        img->color = tint;
        return HoldButton(g);
    };
    onScreen->handbrake = held("Handbrake", {-420.f, 95.f}, {110.f, 120.f}, "pedalBrake", Color(1.f, 0.85f, 0.3f));

    auto* selector = controls->AddComponent<game::AccelerateControl>();
    // One line per gear, top to bottom, 60 apart for buttons 54 high. The last column is the
    // selector's method to call; its names do not match the gears one to one: neutral calls Brake,
    // reverse calls Reverse.
    const struct {
        const char* button;
        const char* light;
        const char* letter;
        float y;
        void (game::AccelerateControl::*choose)();
    } gears[] = {{"DriveForward", "ForwardImage", "F", 330.f, &game::AccelerateControl::Accelerator},
                 {"DriveNeutral", "NeutralImage", "N", 270.f, &game::AccelerateControl::Brake},
                 {"DriveReverse", "ReverseImage", "R", 210.f, &game::AccelerateControl::Reverse}};
    for (const auto& gear : gears) {
        // The handler outlives both this loop and the local table, so it captures copies of the
        // selector pointer and the method pointer. Capturing the loop's reference instead would
        // leave it pointing into a table that is gone.
        game::AccelerateControl* sc = selector;
        auto choose = gear.choose;
        GameObject* b = ButtonObject(gear.button, controls, [sc, choose] { (sc->*choose)(); });
        RectTransform::Of(b)->Place({1.f, 0.f}, {-420.f, gear.y}, {54.f, 54.f});
        b->GetComponent<Image>()->sprite = "buttonRound";
        Text* t = Label("Letter", b, gear.letter);
        RectTransform::Of(t->gameObject())->Stretch();
        Style(t, 26.f, TextAnchor::MiddleCenter);
        // The selector is handed no reference to its lights here. They are children of the object
        // it sits on, under the names in the table, so treat those names as fixed. Each light
        // starts switched off.
        GameObject* light = Ui(gear.light, controls);
        RectTransform::Of(light)->Place({1.f, 0.f}, {-380.f, gear.y + 18.f}, {18.f, 18.f});
        auto* img = light->AddComponent<Image>();
        img->sprite = "buttonRound";
        img->color = Color(0.3f, 1.f, 0.4f);
        img->raycastTarget = false;
        light->SetActive(false);
    }

    GameObject* nos = Ui("NOSBoat", controls);
    RectTransform::Of(nos)->Place({1.f, 0.f}, {-110.f, 290.f}, {110.f, 110.f});
    nos->AddComponent<Image>()->sprite = "nitroGauge";
    // The fill lies on a child stretched over the gauge, so the two images always match in size.
    // Radial fill allows part of the ring to be drawn, and the pointer passes through to the gauge
    // below.
    GameObject* nosImage = Ui("NOSimage", nos);
    RectTransform::Of(nosImage)->Stretch();
    auto* fill = nosImage->AddComponent<Image>();
    fill->sprite = "nitroFill";
    fill->fillMethod = FillMethod::Radial;
    fill->raycastTarget = false;
    nos->SetActive(false);
}

// The Restart and Exit buttons that the knock-out and result panels share.
void RestartAndExitButtons(GameObject* panel) {
    // The handlers fetch RaceUI's instance when clicked, not when built, and do nothing if there
    // is none. StyleResultScreens finds both buttons by these names.
    ButtonObject("RestartBtn", panel, [] {
        if (RaceUI::instance) RaceUI::instance->Restart();
    });
    ButtonObject("ExitBtn", panel, [] {
        if (RaceUI::instance) RaceUI::instance->Exit();
    });
}

// --- The HUD's objects, screen by screen, each filling its own references.
constexpr int kRows = 8;

// Canvas/RacePanel: the race texts, the speed readout and the standings; and
// the pause and camera buttons over it.
void BuildRacePanel(GameObject* canvas, RaceUI& ui) {
    GameObject* race = Panel("RacePanel", canvas, false);
    ui.racePanel = race;
    auto& r = ui.racingUI;
    r.rank = Label("Rank", race);
    r.lap = Label("Lap", race);
    r.currentLapTime = Label("CurrentLapTime", race);
    r.previousLapTime = Label("PreviousLapTime", race);
    r.bestLapTime = Label("BestLapTime", race);
    r.totalTime = Label("TotalTime", race);
    r.countdown = Label("Countdown", race);
    r.raceInfo = Label("RaceInfo", race);
    r.finishedText = Label("FinishedText", race);
    r.wrongwayText = Label("WrongWayText", race);
    r.wrongwayImage = Panel("WrongWayImage", race, false);
    GameObject* gauge = Ui("Speedometer", race);
    ui.Speedometer = gauge;
    ui.vehicleUI.currentSpeed = Label("CurrentSpeed", gauge);
    ui.vehicleUI.currentGear = Label("CurrentGear", gauge);
    GameObject* standings = Ui("Standings", race);
    // The standings rows are numbered in advance, so k = 0 becomes "Row1" showing "1", and are
    // then hidden through the parent of the position text. A row has to be switched on before it
    // shows.
    for (int k = 0; k < kRows; ++k) {
        r.inRaceStandings.push_back(Row("Row" + std::to_string(k + 1), standings, false));
        r.inRaceStandings.back().position->SetText(std::to_string(k + 1));
        r.inRaceStandings.back().position->transform()->parent()->gameObject()->SetActive(false);
    }

    ui.PauseBtn = ButtonObject("Pause_UI", canvas, [] {
        if (RaceUI::instance) RaceUI::instance->PauseResume();
    });
    ui.CameraBtn = ButtonObject("Camera_UI", canvas, [] {});
}

// Canvas/PausePanel: resume, restart and exit, and the race manager's sound,
// vibration and control mode buttons.
void BuildPauseScreen(GameObject* canvas, game::RaceManager& rm, RaceUI& ui) {
    // The click handlers run after this function has ended, so they capture this pointer by value;
    // the race manager must outlive the buttons.
    game::RaceManager* m = &rm;
    GameObject* pause = Panel("PausePanel", canvas, false);
    ui.pausePanel = pause;
    ButtonObject("ResumeBtn", pause, [] {
        if (RaceUI::instance) RaceUI::instance->PauseResume();
    });
    ButtonObject("RestartBtn", pause, [] {
        if (RaceUI::instance) RaceUI::instance->Restart();
    });
    ButtonObject("ExitBtn", pause, [] {
        if (RaceUI::instance) RaceUI::instance->Exit();
    });
    GameObject* sound = ButtonObject("SoundBtn", pause, [m] { m->SoundBtn_Click(); });
    rm.SondOffBtn = Panel("SondOffBtn", sound, true);
    rm.SondONBtn = Panel("SondONBtn", sound, true);
    GameObject* vib = ButtonObject("VibrationBtn", pause, [m] { m->VibrationBtn_Click(); });
    rm.VibrationOffBtn = Panel("VibrationOffBtn", vib, true);
    rm.VibrationONBtn = Panel("VibrationONBtn", vib, false);
    // The helper captures by reference because it is used only inside this function, while the
    // click handler it creates copies what it needs. The marker on each button is named after
    // controlSelectorSprite as it stands now, so that field has to be set before the HUD is built.
    // The markers start hidden.
    auto control = [&](const std::string& name, void (game::RaceManager::*handler)()) {
        GameObject* b = ButtonObject(name, pause, [m, handler] { (m->*handler)(); });
        Panel(rm.controlSelectorSprite, b, false);
        return b;
    };
    rm.steering_btn = control("steering_btn", &game::RaceManager::steering_crtl_btn);
    rm.Buttons_Btn = control("Buttons_Btn", &game::RaceManager::Buttons_crtl_btn);
    rm.Tilt_btn = control("Tilt_btn", &game::RaceManager::Tilt_crtl_btn);
    rm.Keyboard_btn = control("Keyboard_btn", &game::RaceManager::Keyboard_crtl_btn);
}

// The knock-out panel, the result screen (the table, then the win or the
// fail panel over it), the loading panel and the screen fade.
void BuildResultScreens(GameObject* canvas, game::RaceManager& rm, RaceUI& ui) {
    GameObject* fail = Panel("FailRacePanel", canvas, false);
    ui.failRacePanel = fail;
    ui.failTitle = Label("FailTitle", fail);
    ui.failReason = Label("FailReason", fail);
    RestartAndExitButtons(fail);

    GameObject* complete = Panel("RaceCompletePanel", canvas, false);
    ui.raceCompletePanel = complete;
    // The table is a child of the complete panel and is hidden with it. The cash, failed and
    // loading panels are children of the canvas and must be switched on by themselves.
    GameObject* results = Ui("RaceResultsPanel", complete);
    ui.raceResultsPanel = results;
    for (int k = 0; k < kRows; ++k) ui.raceResults.push_back(Row("Row" + std::to_string(k + 1), results, true));
    ui.rewardTexts.rewardCurrency = Label("RewardCurrency", complete);
    ui.rewardTexts.rewardVehicle = Label("RewardVehicle", complete);
    ui.rewardTexts.rewardTrack = Label("RewardTrack", complete);
    RestartAndExitButtons(complete);

    GameObject* cash = Panel("CashUIPanel", canvas, false);
    rm.CashUIPanel = cash;
    rm.CashText = Label("CashAddText", cash);
    rm.nextButton = ButtonObject("nextButton", cash, [] {
        if (RaceUI::instance) RaceUI::instance->Next();
    });
    // Hidden on its own as well as through its panel: showing CashUIPanel does not bring up the
    // button until it too is activated.
    rm.nextButton->SetActive(false);
    rm.FailedPanel = Panel("FailedPanel", canvas, false);
    ui.LoadingPanel = Panel("LoadingPanel", canvas, false);
    // The screen fade lies over every canvas and never catches the pointer.
    GameObject* fadeCanvas = World::Get().CreateObject("FadeCanvas");
    // NewCanvas sets no sort order, so this canvas is made by hand. It starts fully transparent.
    fadeCanvas->AddComponent<Canvas>()->sortOrder = 100;
    RectTransform::Of(fadeCanvas);
    GameObject* fade = Ui("ScreenFade", fadeCanvas);
    RectTransform::Of(fade)->Stretch();
    auto* fadeImage = fade->AddComponent<engine::Image>();
    fadeImage->color = Color(0.f, 0.f, 0.f, 0.f);
    fadeImage->raycastTarget = false;
    ui.screenFade = fadeImage;
}

// "WavoCanvas": the respawn button and the boat's on-screen controls (gas,
// brake, left, right and the wheel), which the race manager switches by
// control mode.
platform::OnScreenControls* BuildBoatControls(GameObject* wavo, game::RaceManager& rm, RaceUI& ui) {
    rm.BoatCanvas = wavo;
    // The player's way out of a stuck spot: back on the course at the last
    // node passed, passing through the other boats for a moment.
    ui.RespawnBtn = ButtonObject("Respawn_UI", wavo, [] {
        RaceUI* hud = RaceUI::instance.get();
        game::RaceManager* manager = game::RaceManager::instance.get();
        // The HUD, the manager and the player are looked up at the click; until all three exist
        // the button does nothing. The last passed node is also read at that moment, so the boat
        // returns to its current progress.
        if (!hud || !manager || !hud->player) return;
        manager->RespawnRacer(hud->player->gameObject(), hud->player->lastPassedNode, 3.f);
    });
    GameObject* controls = Ui("Controller Buttons", wavo);
    RectTransform::Of(controls)->Stretch();
    ui.WavoPanel = controls;
    // Sits on the group object, not on the canvas. BuildLevelHud later passes that same object to
    // BuildBoatExtras, which adds the handbrake and the drive selector to it.
    auto* onScreen = controls->AddComponent<platform::OnScreenControls>();
    rm.Wavo_MobileButtonsScript = onScreen;
    // A held button: pressed from pointer down to pointer up.
    auto touch = [&](const std::string& name, Vector2 anchor, Vector2 position) {
        GameObject* g = Panel(name, controls, true);
        RectTransform::Of(g)->Place(anchor, position, {140.f, 140.f});
        return HoldButton(g);
    };
    onScreen->gas = touch("Gas", {1.f, 0.f}, {-110.f, 110.f});
    onScreen->brake = touch("Brake", {1.f, 0.f}, {-270.f, 110.f});
    onScreen->left = touch("Left", {0.f, 0.f}, {110.f, 110.f});
    onScreen->right = touch("Right", {0.f, 0.f}, {270.f, 110.f});
    // The race manager keeps the objects, to show or hide them, while onScreen keeps the touch
    // buttons on those same objects, to read them. Both sets must refer to the same controls.
    rm.Gas = onScreen->gas->gameObject();
    rm.Brake = onScreen->brake->gameObject();
    rm.Left = onScreen->left->gameObject();
    rm.Right = onScreen->right->gameObject();
    GameObject* wheelObject = Panel("Steering", controls, true);
    RectTransform::Of(wheelObject)->Place({0.f, 0.f}, {180.f, 180.f}, {260.f, 260.f});
    auto* wheel = wheelObject->AddComponent<platform::SteeringWheelControl>();
    auto* wheelTrigger = wheelObject->AddComponent<EventTrigger>();
    // The wheel needs pointer positions, so it does not use HoldButton. The press also passes the
    // wheel's pivot on the screen, read at that moment so that a changed layout counts. Drag and
    // release pass the position alone.
    wheelTrigger->AddListener(PointerEventType::PointerDown, [wheel](const PointerEventData& e) {
        wheel->PressEvent(e.position, RectTransform::Of(wheel->gameObject())->screenPivot());
    });
    wheelTrigger->AddListener(PointerEventType::Drag,
                              [wheel](const PointerEventData& e) { wheel->DragEvent(e.position); });
    wheelTrigger->AddListener(PointerEventType::PointerUp,
                              [wheel](const PointerEventData& e) { wheel->ReleaseEvent(e.position); });
    onScreen->steeringWheel = wheel;
    rm.steering = wheelObject;
    return onScreen;
}

GameObject* NewCanvas(const std::string& name) {
    GameObject* g = World::Get().CreateObject(name);
    g->AddComponent<Canvas>();
    RectTransform::Of(g);
    return g;
}

}  // namespace

// The order matters. The build steps fill the references that the style steps read, and ClearLooks
// has to come between them. The boat's extras and the speed dial follow it so that their colours
// survive.
void BuildLevelHud(game::RaceManager& rm, RaceUI& ui) {
    GameObject* canvas = NewCanvas("Canvas");
    BuildRacePanel(canvas, ui);
    BuildPauseScreen(canvas, rm, ui);
    BuildResultScreens(canvas, rm, ui);

    GameObject* wavo = NewCanvas("WavoCanvas");
    platform::OnScreenControls* onScreen = BuildBoatControls(wavo, rm, ui);
    GameObject* jetski = NewCanvas("JetskiCanvas");
    rm.JetskiCanvas = jetski;
    BuildJetskiHud(jetski, rm);

    ClearLooks(canvas, wavo);
    StyleRacePanel(ui);
    Backdrop(ui.pausePanel.get(), kShade);
    DressPausePanel(rm, ui);
    StyleResultScreens(rm, ui);
    DressResultScreens(rm, ui);
    BuildCourseMap(ui);
    StyleBoatControls(rm);
    BuildBoatExtras(onScreen->gameObject(), onScreen);
    BuildSpeedDial(ui);
    // Comes last so that texts added late, such as the letters on the drive selector, are there to
    // be outlined. Of the jet ski's HUD just the speedometer is covered, reached through the
    // controller that BuildJetskiHud stored; the captions on its buttons are left out.
    for (GameObject* root : {canvas, wavo, rm.BikeControllerScript->SpeedoMeterObjj.get()}) OutlineTexts(root);
}

}  // namespace scenes
