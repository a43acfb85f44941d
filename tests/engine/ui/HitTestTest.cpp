// Hit testing: which object the pointer lands on.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"

namespace {

using namespace engine;
using ui_test::UiFixture;

class HitTest : public UiFixture {
protected:
    void SetUp() override {
        h.Build([&] {
            GameObject* hud = MakeCanvas("Hud", 0);
            MakeBox("Back", hud, {0, 0}, {1280, 720});
            GameObject* panel = MakeBox("Panel", hud, {100, 100}, {400, 300});
            MakeBox("Early", panel, {0, 0}, {200, 200});
            MakeBox("Late", panel, {100, 100}, {200, 200});  // overlaps Early, later sibling
            MakeBox("Ghost", panel, {300, 0}, {100, 100})->GetComponent<Image>()->raycastTarget = false;
            MakeBox("Off", panel, {0, 250}, {50, 50})->GetComponent<Image>()->SetEnabled(false);
            MakeBox("Hidden", panel, {100, 250}, {50, 50})->SetActive(false);
            GameObject* label = h.Create("Label", panel);
            RectTransform::Of(label)->Place({0, 0}, {200, 250}, {100, 50}, {0, 0});
            label->AddComponent<Text>()->SetText("Go");

            GameObject* popup = MakeCanvas("Popup", 5);
            MakeBox("Window", popup, {900, 500}, {200, 100});
            // Same sort order as the HUD but later in the hierarchy: on top of it.
            GameObject* overlay = MakeCanvas("Overlay", 0);
            MakeBox("Badge", overlay, {1000, 50}, {50, 50});
            // Below the HUD despite coming last.
            GameObject* under = MakeCanvas("Under", -1);
            MakeBox("Floor", under, {0, 0}, {1280, 720});
        });
    }
};

TEST_F(HitTest, TopmostObjectUnderThePoint) {
    struct Case {
        Vector2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{150, 150}, "Hud/Panel/Early"},  // only Early
        {{250, 250}, "Hud/Panel/Late"},   // both: the later sibling wins
        {{450, 350}, "Hud/Panel"},        // panel outside its children
        {{450, 150}, "Hud/Panel"},        // Ghost is not a raycast target
        {{120, 370}, "Hud/Panel"},        // Off's image is disabled
        {{220, 370}, "Hud/Panel/Late"},   // Hidden is inactive: what lies below it
        {{320, 370}, "Hud/Panel/Label"},  // texts catch the pointer
        {{1000, 550}, "Popup/Window"},    // higher sort order on top
        {{1020, 70}, "Overlay/Badge"},    // same sort order, later canvas
        {{700, 50}, "Hud/Back"},          // the HUD covers the lower canvas
        {{100, 100}, "Hud/Panel/Early"},  // edges count
    };
    for (const Case& c : cases) {
        GameObject* hit = EventSystem::Get().Raycast(c.point);
        EXPECT_EQ(UiPointer::PathOf(hit), c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(HitTest, RaycastAllListsEveryTargetTopmostFirst) {
    std::vector<std::string> paths;
    for (const UiHit& r : EventSystem::Get().RaycastAll({250, 250})) paths.push_back(UiPointer::PathOf(r.object));
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Hud/Panel/Late", "Hud/Panel/Early", "Hud/Panel", "Hud/Back", "Under/Floor"}));
}

TEST_F(HitTest, InactiveCanvasIsNotHit) {
    GameObject::Find("Popup")->SetActive(false);
    EXPECT_EQ(UiPointer::PathOf(EventSystem::Get().Raycast({1000, 550})), "Hud/Back");
    GameObject::Find("Hud")->SetActive(false);
    EXPECT_EQ(UiPointer::PathOf(EventSystem::Get().Raycast({1000, 550})), "Under/Floor");
}

}  // namespace
