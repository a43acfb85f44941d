/*
 * Gives the race HUD's existing panels their final look: sprites, icons, translated labels and
 * positions. The panels and buttons come from RaceManager and RaceUI or are found by child name,
 * and missing ones are skipped. Most of the work adds new child objects, so each panel should be
 * dressed once; a second pass would stack another set of icons and labels on the first. Sibling
 * order is drawing order, which is why backgrounds are moved to the front of the child list and
 * marks to its end.
 */
#include "scenes/RaceHudLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageLabel.h"
#include "game/race/CourseMap.h"
#include "game/race/HudTexts.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceUI.h"
#include "game/race/ResultHeadline.h"
#include "game/race/WinCelebration.h"

namespace scenes {

using namespace engine;
using game::hud_texts::HudLabel;

namespace {

// Anchors are fractions of the parent's rectangle with y pointing up. An offset from kTop is
// therefore negative to go down, and one from kBottom positive to go up.
const Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.f}, kBottom{0.5f, 0.f};
const Color kGold(1.f, 0.84f, 0.2f), kBox(0.04f, 0.09f, 0.18f, 0.92f);

// Accepts a null parent and returns null for a missing child, so lookups can be passed straight to
// RoundButton, which ignores null.
GameObject* Child(GameObject* parent, const char* path) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g)->Place(anchor, position, size);
    return g;
}

Image* Picture(const std::string& name, GameObject* parent, const char* sprite, Vector2 anchor, Vector2 position,
               Vector2 size, Color c = Color::White()) {
    auto* img = Node(name, parent, anchor, position, size)->AddComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    img->color = c;
    // Decoration must not catch clicks, or an icon lying on a button would take the press meant
    // for the disc below.
    img->raycastTarget = false;
    return img;
}

// Creates the text without content; the caller or a component fills it in. The outline is set
// here, so OutlineTexts leaves these texts alone.
Text* Words(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size, float font,
            TextAnchor align, Color c = Color::White()) {
    auto* t = Node(name, parent, anchor, position, size)->AddComponent<Text>();
    t->fontSize = font;
    t->alignment = align;
    t->color = c;
    t->raycastTarget = false;
    t->effect = TextEffect::Outline;
    return t;
}

// A label that shows `label` in the stored language.
Text* Translated(const std::string& name, GameObject* parent, HudLabel label, Vector2 anchor, Vector2 position,
                 Vector2 size, float font, TextAnchor align = TextAnchor::MiddleCenter, Color c = Color::White()) {
    Text* t = Words(name, parent, anchor, position, size, font, align, c);
    std::string texts[8];
    for (int k = 0; k < 8; ++k) texts[k] = game::hud_texts::Label(k, label);
    // Language 0 is the starting text; the LanguageLabel then holds all eight for switching.
    t->SetText(texts[0]);
    t->gameObject()->AddComponent<game::LanguageLabel>()->SetTexts(texts);
    return t;
}

// A dark box behind a screen's content, drawn under the screen's other objects.
void Box(GameObject* screen, Vector2 position, Vector2 size) {
    Image* box = Picture("Box", screen, "panel", kCentre, position, size, kBox);
    // Picture keeps the sprite's proportions; a backing has to fill its whole rectangle instead.
    box->preserveAspect = false;
    box->transform()->SetAsFirstSibling();
}

// A round button: the orange disc, its icon on it and its label under it.
void RoundButton(GameObject* button, const char* icon, Vector2 position, float size, HudLabel label,
                 Vector2 anchor = kCentre) {
    if (!button) return;
    // The button object itself is kept and only restyled, so its listeners stay. The icon takes 58
    // % of the diameter, about 64 units on a 110 button, and the label hangs from the bottom edge.
    RectTransform::Of(button)->Place(anchor, position, {size, size});
    if (auto* disc = button->GetComponent<Image>()) {
        disc->sprite = "buttonRound";
        disc->preserveAspect = true;
        disc->color = Color::White();
    }
    Picture("Icon", button, icon, kCentre, {0.f, 0.f}, {size * 0.58f, size * 0.58f});
    Translated("Label", button, label, kBottom, {0.f, -20.f}, {220.f, 32.f}, 22.f);
}

// The cross over a switched-off sound or vibration button.
void OffMark(const Ref<GameObject>& mark, float size) {
    // Changes the mark's size and look only. Whether it is shown is left as it was.
    if (!mark) return;
    RectTransform::Of(mark.get())->Place(kCentre, {0.f, 0.f}, {size * 0.8f, size * 0.8f});
    if (auto* img = mark->GetComponent<Image>()) {
        img->sprite = "close";
        img->preserveAspect = true;
        img->color = Color(0.9f, 0.1f, 0.1f, 0.95f);
    }
}

}  // namespace

void DressPausePanel(game::RaceManager& rm, game::RaceUI& ui) {
    GameObject* pause = ui.pausePanel.get();
    if (!pause) return;
    Box(pause, {0.f, 0.f}, {840.f, 610.f});
    Translated("Title", pause, HudLabel::Paused, kCentre, {0.f, 250.f}, {700.f, 70.f}, 54.f, TextAnchor::MiddleCenter,
               kGold);
    RoundButton(Child(pause, "ResumeBtn"), "play", {-210.f, 135.f}, 110.f, HudLabel::Resume);
    RoundButton(Child(pause, "RestartBtn"), "restart", {0.f, 135.f}, 110.f, HudLabel::Restart);
    RoundButton(Child(pause, "ExitBtn"), "home", {210.f, 135.f}, 110.f, HudLabel::Menu);
    RoundButton(Child(pause, "SoundBtn"), "sound", {-110.f, -5.f}, 86.f, HudLabel::Sound);
    RoundButton(Child(pause, "VibrationBtn"), "vibration", {110.f, -5.f}, 86.f, HudLabel::Vibration);
    // The cross stands over the icon: it goes last among the button's children.
    for (const Ref<GameObject>* mark : {&rm.SondOffBtn, &rm.VibrationOffBtn}) {
        // This has to run after the RoundButton calls above, which add an icon and a label to the
        // same buttons; a mark created earlier would otherwise lie beneath them.
        OffMark(*mark, 86.f);
        if (*mark) (*mark)->transform().SetAsLastSibling();
    }
    // Only the image is made transparent; the object's active state is not touched.
    for (const Ref<GameObject>* on : {&rm.SondONBtn, &rm.VibrationONBtn})
        if (*on)
            if (auto* img = (*on)->GetComponent<Image>()) img->color = Color::Clear();
    Translated("ControlsTitle", pause, HudLabel::Controls, kCentre, {0.f, -105.f}, {600.f, 40.f}, 28.f,
               TextAnchor::MiddleCenter, Color(0.75f, 0.88f, 1.f));
    const struct {
        const char* button;
        const char* icon;
        HudLabel label;
    } modes[] = {{"steering_btn", "steeringWheel", HudLabel::Wheel},
                 {"Buttons_Btn", "arrowsLR", HudLabel::Buttons},
                 {"Tilt_btn", "tilt", HudLabel::Tilt},
                 {"Keyboard_btn", "keyboard", HudLabel::Keyboard}};
    for (int k = 0; k < 4; ++k) {
        GameObject* b = Child(pause, modes[k].button);
        // The four buttons stand 190 units apart and symmetric about the middle: x = -285, -95, 95
        // and 285.
        RoundButton(b, modes[k].icon, {-285.f + 190.f * static_cast<float>(k), -185.f}, 86.f, modes[k].label);
        // The chosen mode: a gold ring round its button.
        if (GameObject* mark = Child(b, rm.controlSelectorSprite.c_str())) {
            // The ring is 104 wide on an 86 disc, so it shows 9 units beyond the edge on each
            // side. The child's name comes from the race manager's controlSelectorSprite, and a
            // button without such a child gets no ring.
            RectTransform::Of(mark)->Place(kCentre, {0.f, 0.f}, {104.f, 104.f});
            if (auto* img = mark->GetComponent<Image>()) {
                img->sprite = "ring";
                img->preserveAspect = true;
                img->color = kGold;
                img->raycastTarget = false;
            }
        }
    }
}

void DressResultScreens(game::RaceManager& rm, game::RaceUI& ui) {
    // The knock-out box: its title is the headline.
    if (GameObject* fail = ui.failRacePanel.get()) {
        Box(fail, {0.f, 60.f}, {900.f, 260.f});
        if (ui.failTitle) {
            RectTransform::Of(ui.failTitle->gameObject())->Place(kCentre, {0.f, 120.f}, {860.f, 90.f});
            ui.failTitle->fontSize = 68.f;
        }
    }
    // Both end screens get the same pair of buttons at the same places. Either panel may be null,
    // since Child then returns null and RoundButton does nothing.
    for (GameObject* screen : {ui.failRacePanel.get(), ui.raceCompletePanel.get()}) {
        RoundButton(Child(screen, "RestartBtn"), "restart", {-90.f, 95.f}, 96.f, HudLabel::Restart, kBottom);
        RoundButton(Child(screen, "ExitBtn"), "home", {90.f, 95.f}, 96.f, HudLabel::Menu, kBottom);
    }

    GameObject* complete = ui.raceCompletePanel.get();
    if (complete) {
        // The place headline over the table.
        Text* headline =
            Words("Headline", complete, kTop, {0.f, -46.f}, {900.f, 76.f}, 62.f, TextAnchor::MiddleCenter, kGold);
        // The headline has no text yet; the component receives the pointer to it.
        complete->AddComponent<game::ResultHeadline>()->headline = headline;
        // The table's backing and its column headers, lined up with the rows.
        if (GameObject* table = ui.raceResultsPanel.get()) {
            // A row is reached through the parent of its position text, so that text must be a
            // direct child of the row. Rows step down by 42: -150, -192, -234 and so on. An entry
            // without a position text is skipped but still uses up its step. Only the offset is
            // set, so the rows keep their own anchors and sizes.
            for (size_t k = 0; k < ui.raceResults.size(); ++k)
                if (ui.raceResults[k].position)
                    if (Transform* row = ui.raceResults[k].position->transform()->parent())
                        RectTransform::Of(row->gameObject())->anchoredPosition = {
                            0.f, -150.f - 42.f * static_cast<float>(k)};
            // The height is fixed and does not follow the number of results. A change to the row
            // count or to the 42-unit step needs a matching change here.
            Image* back = Picture("Backing", table, "panel", kTop, {0.f, -212.f}, {1080.f, 256.f}, kBox);
            back->preserveAspect = false;
            back->transform()->SetAsFirstSibling();
            // The column positions below are measured from this header's left edge, so its width
            // of 1000 has to agree with the rows for the titles to line up.
            GameObject* header = Node("Header", table, kTop, {0.f, -110.f}, {1000.f, 34.f});
            const struct {
                HudLabel label;
                float x, width;
            } columns[] = {{HudLabel::ColumnPlace, 40.f, 60.f},
                           {HudLabel::ColumnRacer, 230.f, 260.f},
                           {HudLabel::ColumnBoat, 480.f, 220.f},
                           {HudLabel::ColumnBestLap, 700.f, 200.f},
                           {HudLabel::ColumnTime, 890.f, 200.f}};
            // The same rectangles as the rows' texts, so each header stands over its column.
            for (const auto& c : columns)
                Translated("Column", header, c.label, {0.f, 0.5f}, {c.x, 0.f}, {c.width, 34.f}, 22.f,
                           TextAnchor::MiddleLeft, Color(0.75f, 0.88f, 1.f));
        }
        // Confetti across the screen after a win, behind the table and the buttons so they stay readable.
        GameObject* party = World::Get().CreateObject("Celebration", complete);
        RectTransform::Of(party)->Stretch();
        // Moved to the front of the child list after the headline and the table exist, so it lies
        // beneath both.
        party->transform().SetAsFirstSibling();
        // Nothing here tests the result: the component is added whenever the completion panel
        // exists.
        party->AddComponent<game::WinCelebration>();
    }

    // The paid cash with its coin, and the line under a lost race.
    // The reward lines, the cash and the fail line stand clear of the buttons.
    const Ref<Text>* rewards[] = {&ui.rewardTexts.rewardCurrency, &ui.rewardTexts.rewardVehicle,
                                  &ui.rewardTexts.rewardTrack};
    // Gives offsets of 330, 300 and 270, top line first, measured from whatever anchors the texts
    // already have.
    for (int k = 0; k < 3; ++k)
        if (*rewards[k]) RectTransform::Of((*rewards[k])->gameObject())->anchoredPosition = {0.f, 330.f - 30.f * k};
    if (GameObject* cash = rm.CashUIPanel.get()) {
        // The cash panel and the failure line below share this spot, 205 above the bottom edge, so
        // showing both at once would make them overlap.
        RectTransform::Of(cash)->Place(kBottom, {0.f, 205.f}, {500.f, 80.f});
        Picture("Coin", cash, "coin", {0.5f, 0.5f}, {-160.f, 0.f}, {58.f, 58.f});
        if (rm.CashText) {
            // Read from the coin on: the number starts right beside it.
            RectTransform::Of(rm.CashText->gameObject())->Place({0.5f, 0.5f}, {-10.f, 0.f}, {220.f, 60.f});
            // With left alignment the first digit stays beside the coin however long the amount
            // gets; centred text would shift as digits are added.
            rm.CashText->alignment = TextAnchor::MiddleLeft;
        }
    }
    if (GameObject* failed = rm.FailedPanel.get()) {
        if (auto* img = failed->GetComponent<Image>()) {
            img->sprite = "panel";
            // Lets the panel sprite stretch over the wide, low strip of 640 x 64.
            img->preserveAspect = false;
            img->color = kBox;
        }
        RectTransform::Of(failed)->Place(kBottom, {0.f, 205.f}, {640.f, 64.f});
        Translated("Line", failed, HudLabel::WinToUnlock, kCentre, {0.f, 0.f}, {620.f, 50.f}, 26.f);
    }
}

// The map is a child of the race panel, so it is shown and hidden together with it. Without a race
// panel no map is built.
void BuildCourseMap(game::RaceUI& ui) {
    GameObject* race = ui.racePanel.get();
    if (!race) return;
    GameObject* map = Node("CourseMap", race, kTop, {0.f, -82.f}, {240.f, 150.f});
    auto* back = map->AddComponent<Image>();
    back->sprite = "panel";
    // The same blue as kBox but more transparent, so the race stays visible behind the map.
    back->color = Color(0.04f, 0.09f, 0.18f, 0.6f);
    back->raycastTarget = false;
    map->AddComponent<game::CourseMap>();
}

// Call this once the texts under the root exist, as those added later are not reached. Only texts
// with no effect are changed, so a different effect set on purpose survives and a repeated call
// changes nothing more.
void OutlineTexts(GameObject* root) {
    if (!root) return;
    root->Visit(true, [](GameObject& g) {
        if (auto* t = g.GetComponent<Text>(); t && t->effect == TextEffect::None) t->effect = TextEffect::Outline;
        return true;
    });
}

}  // namespace scenes
