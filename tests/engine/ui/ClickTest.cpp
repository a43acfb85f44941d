// Clicks: by position, by object, and from the mouse through Input and frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"

namespace {

using namespace engine;
using ui_test::UiFixture;

// Writes down every pointer event it receives.
class Recorder : public Component, public PointerHandler, public PointerClickHandler {
public:
    // Borrowed from the test and used without a null check, so it must be set before the first
    // event and outlive the component.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { log->push_back(objectName() + " down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(objectName() + " up"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back(objectName() + " click"); }
    void OnPointerEnter(const PointerEventData&) override { log->push_back(objectName() + " enter"); }
    void OnPointerExit(const PointerEventData&) override { log->push_back(objectName() + " exit"); }
    // Only the horizontal movement is logged, cut to a whole number: a delta of 15 pixels gives
    // "drag 15".
    void OnDrag(const PointerEventData& e) override {
        log->push_back(objectName() + " drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
};

// Each test starts with two separate boxes: Play, a button covering x 100 to 300 and y 100 to 180,
// and Other, a plain box from x 600 to 800 at the same height. The click points in the tests are
// chosen from these ranges.
class ClickTest : public UiFixture {
protected:
    void SetUp() override {
        h.Build([&] {
            GameObject* canvas = MakeCanvas("Canvas");
            GameObject* play = MakeBox("Play", canvas, {100, 100}, {200, 80});
            button = play->AddComponent<Button>();
            button->AddListener([this] { ++clicks; });
            GameObject* label = h.Create("Label", play);
            // The label fills the whole button and lies on top of it, so a pointer over Play hits
            // the label first. Clicks then have to climb to the parent to reach the button.
            RectTransform::Of(label)->Stretch();
            label->AddComponent<Text>()->SetText("Play");
            other = MakeBox("Other", canvas, {600, 100}, {200, 80});
        });
    }
    // Fed input is followed by a step, which lets the event system turn it into pointer events.
    void Frame() { h.Step(); }
    void MouseTo(Vector2 p) { Input::FeedMouseMove(p); }

    // Both pointers are filled in by SetUp and refer to objects that belong to the scene.
    Button* button = nullptr;
    GameObject* other = nullptr;
    int clicks = 0;
};

TEST_F(ClickTest, ClickObjectReachesTheButtonThroughItsLabel) {
    const ClickResult r = UiPointer::ClickObject(GameObject::Find("Canvas/Play"));
    ASSERT_TRUE(r.ok) << r.reason;
    // The result keeps two objects apart: hit is the topmost thing under the point, handler is the
    // one that took the click.
    EXPECT_EQ(UiPointer::PathOf(r.hit), "Canvas/Play/Label");
    EXPECT_EQ(r.handler, button->gameObject());
    EXPECT_EQ(clicks, 1);
    // (200, 140) is the centre of Play. The count rises without a Frame, so UiPointer delivers the
    // click before it returns.
    EXPECT_TRUE(UiPointer::ClickAt(200, 140).ok);
    EXPECT_EQ(clicks, 2);
    // This point lies outside both boxes, so nothing is hit and the count stays at 2.
    EXPECT_FALSE(UiPointer::ClickAt(1200, 700).ok);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickTest, ClickObjectRefusesWithAReason) {
    GameObject* cover = nullptr;
    GameObject* bare = nullptr;
    GameObject* loose = nullptr;
    h.Build([&] {
        GameObject* canvas = GameObject::Find("Canvas");
        // Cover spans x 550 to 850 and y 50 to 250, which takes in all of Other.
        cover = MakeBox("Cover", canvas, {550, 50}, {300, 200});  // over Other, drawn later
        // Bare gets a rectangle but no graphic, so there is nothing for the pointer to hit. Loose
        // is the reverse: it has an image but no canvas above it.
        bare = h.Create("Bare", canvas);
        RectTransform::Of(bare)->Place({0, 0}, {900, 500}, {50, 50}, {0, 0});
        loose = h.Create("Loose");
        loose->AddComponent<Image>();
    });
    struct Case {
        GameObject* object;
        std::string reasonPart;
    };
    const Case cases[] = {
        {nullptr, "no such object"},
        {other, "Canvas/Other is covered by Canvas/Cover"},
        {bare, "Canvas/Bare is not hit-testable"},
        {loose, "Loose is not on a canvas"},
    };
    for (const Case& c : cases) {
        const ClickResult r = UiPointer::ClickObject(c.object);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.reason.find(c.reasonPart), std::string::npos) << r.reason;
    }

    GameObject* canvas = GameObject::Find("Canvas");
    // The canvas is switched off, not the button, so the reason has to name the ancestor that
    // makes Play inactive. It is switched on again so that the next check fails for its own
    // reason.
    canvas->SetActive(false);
    ClickResult r = UiPointer::ClickObject(button->gameObject());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, "Canvas/Play is inactive (Canvas is switched off)");
    canvas->SetActive(true);

    button->SetInteractable(false);
    r = UiPointer::ClickObject(button->gameObject());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, "Canvas/Play is not interactable");
    // ClickObject reports the refusal, while here only the effect matters: the listener must not
    // run.
    UiPointer::ClickAt(200, 140);  // a player's click on a disabled button does nothing
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, MouseClickFiresOnReleaseOverThePressedButton) {
    struct Case {
        const char* what;
        Vector2 down, up;
        int expectedClicks;
    };
    const Case cases[] = {
        {"down and up on the button", {150, 120}, {250, 160}, 1},
        {"down on it, up elsewhere", {150, 120}, {700, 120}, 0},
        {"down elsewhere, up on it", {700, 120}, {150, 120}, 0},
        {"down and up on empty screen", {1000, 600}, {1000, 600}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button, so the count starts afresh for each.
        clicks = 0;
        MouseTo(c.down);
        Frame();
        Input::FeedMouseButton(0, true);
        Frame();
        // The press alone must not fire, even when it lands on the button.
        EXPECT_EQ(clicks, 0) << c.what;
        MouseTo(c.up);
        // The move gets its own frame, so the pointer is already at the new place when the release
        // comes.
        Frame();
        Input::FeedMouseButton(0, false);
        Frame();
        EXPECT_EQ(clicks, c.expectedClicks) << c.what;
    }
}

// Down and up both arrive before the first frame. The tap must not get lost because the finger has
// already gone, and the second frame shows that it is not delivered again.
TEST_F(ClickTest, TouchTapBetweenFramesClicksOnce) {
    Input::FeedTouchDown(0, {200, 140});
    Input::FeedTouchUp(0, {200, 140});
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::Get().IsPointerOverGameObject(0));
}

TEST_F(ClickTest, EventsGoToTheNearestParentWithAHandler) {
    std::vector<std::string> log;
    GameObject* child = nullptr;
    h.Build([&] {
        GameObject* canvas = GameObject::Find("Canvas");
        GameObject* area = MakeBox("Area", canvas, {100, 300}, {400, 300});
        area->AddComponent<Recorder>()->log = &log;
        // Neither Mid nor Leaf has a handler at first, so events from the leaf climb two levels to
        // Area.
        GameObject* mid = MakeBox("Mid", area, {0, 0}, {200, 200});
        child = MakeBox("Leaf", mid, {0, 0}, {100, 100});
    });
    UiPointer::ClickObject(child);
    // One ClickObject call runs the whole sequence, from entering to leaving, with no frame in
    // between.
    EXPECT_EQ(log, (std::vector<std::string>{"Area enter", "Area down", "Area up", "Area click", "Area exit"}));

    // A button between the leaf and the area takes the click itself.
    log.clear();
    // The leaf's parent is Mid. Its new button takes the press, release and click, so Area no
    // longer logs them, but enter and exit still reach Area.
    child->transform().parent()->gameObject()->AddComponent<Button>()->AddListener([&] { log.push_back("Mid click"); });
    UiPointer::ClickObject(child);
    EXPECT_EQ(log, (std::vector<std::string>{"Area enter", "Mid click", "Area exit"}));
}

TEST_F(ClickTest, DragStartsPastTheThresholdAndCancelsTheClick) {
    std::vector<std::string> log;
    EventTrigger* trigger = nullptr;
    h.Build([&] {
        GameObject* wheel = MakeBox("Wheel", GameObject::Find("Canvas"), {100, 300}, {300, 300});
        trigger = wheel->AddComponent<EventTrigger>();
        // The listeners write to the local log by reference, so the log has to outlive every frame
        // that can send them events.
        trigger->AddListener(PointerEventType::PointerDown, [&](const PointerEventData&) { log.push_back("down"); });
        trigger->AddListener(PointerEventType::Drag, [&](const PointerEventData& e) {
            log.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
        });
        trigger->AddListener(PointerEventType::PointerUp, [&](const PointerEventData& e) {
            log.push_back(std::string("up") + (e.dragging ? " dragging" : ""));
        });
        trigger->AddListener(PointerEventType::PointerClick, [&](const PointerEventData&) { log.push_back("click"); });
    });
    Input::FeedTouchDown(3, {200, 400});
    Frame();
    Input::FeedTouchMove(3, {205, 400});  // within 10 px: no drag yet
    Frame();
    // The delta counts from the previous position, not from the press: 220 - 205 gives 15, not 20.
    // The next move gives 230 - 220 = 10.
    Input::FeedTouchMove(3, {220, 400});
    Frame();
    Frame();  // no movement: no drag event
    Input::FeedTouchMove(3, {230, 400});
    Frame();
    Input::FeedTouchUp(3, {230, 400});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "drag 15", "drag 10", "up dragging", "click"}));

    // A press that stays put clicks.
    log.clear();
    Input::FeedTouchDown(1, {200, 400});
    Frame();
    Input::FeedTouchUp(1, {200, 400});
    Frame();
    // The finger never moved, so the release comes without the dragging flag.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(ClickTest, MouseHoverEntersAndLeaves) {
    MouseTo({150, 120});
    Frame();
    EXPECT_EQ(button->state(), SelectionState::Highlighted);
    Input::FeedMouseButton(0, true);
    Frame();
    EXPECT_EQ(button->state(), SelectionState::Pressed);
    MouseTo({1000, 600});
    // The move off the button and the release are fed together and handled in one frame.
    Input::FeedMouseButton(0, false);
    Frame();
    // The press selected the button, and it stays selected after the pointer has left and let go.
    EXPECT_EQ(button->state(), SelectionState::Selected);
    Input::FeedMouseLeft();
    Frame();
    EXPECT_FALSE(EventSystem::Get().IsPointerOverGameObject());
}

TEST_F(ClickTest, ListenerGuardedByADestroyedObjectIsSkipped) {
    int guarded = 0;
    GameObject* owner = nullptr;
    h.Build([&] { owner = h.Create("Owner"); });
    // The first argument ties the listener to owner: it runs only while that object exists.
    button->AddListener(owner, [&] { ++guarded; });
    button->Press();
    EXPECT_EQ(guarded, 1);
    Destroy(owner);
    // The frame lets the destruction take effect before the second press.
    Frame();
    button->Press();
    EXPECT_EQ(guarded, 1);
    // The listener added in SetUp ran on both presses, so only the guarded one was skipped.
    EXPECT_EQ(clicks, 2);
}

}  // namespace
