// Layout maths: anchors, pivots, size deltas, canvas scaling and nesting.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "support/ParamNames.h"

namespace {

using namespace engine;
using ui_test::UiFixture;

// Checks the rectangles and scale factors that the UI layout works out. Each parameterised case
// puts one box on a canvas for a given screen size and compares its screen rectangle; a table then
// tests Canvas::ScaleFor by itself. The remaining tests cover nested, off-canvas and inactive
// objects. Screen rectangles start at the bottom-left corner with y pointing up, and the canvas
// scale is 1 at 1280x720.
struct LayoutCase {
    const char* what;
    int screenW, screenH;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    // Given in screen pixels, whereas position and size are in canvas units, before scaling.
    UiRect expected;
};

// UiFixture already brings the gtest Test base, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, RectOnScreen) {
    const LayoutCase& c = GetParam();
    // Set before the canvas is built, so that the box is laid out for this screen.
    Device::SetScreenSize(c.screenW, c.screenH);
    RectTransform* rt = nullptr;
    h.Build([&] {
        GameObject* canvas = MakeCanvas("Canvas");
        rt = RectTransform::Of(h.Create("Box", canvas));
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
    });
    const UiRect r = rt->screenRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.what;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.what;
}

// The size is the anchor span plus the size delta, times the canvas scale: the stretched case
// gives 1280 - 20 = 1260. At 1920x1080 the scale is 1.5, so 100x50 becomes 150x75, and centring on
// (960, 540) puts the corner at 960 - 75 = 885 and 540 - 37.5 = 502.5. On the 1024-high screen the
// scale stays 1 and the top anchor gives 1024 - 10 - 50 = 964.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"centred", 1280, 720, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        LayoutCase{"bottom-left corner", 1280, 720, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        LayoutCase{"top-right corner, pivot top-right",
                   1280,
                   720,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 50},
                   {1170, 660, 100, 50}},
        LayoutCase{
            "stretched with a margin", 1280, 720, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        LayoutCase{"bottom bar", 1280, 720, {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 40}, {0, 5, 1280, 40}},
        LayoutCase{"pivot offsets the rect, not the anchor",
                   1280,
                   720,
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 1},
                   {0, 0},
                   {100, 50},
                   {640, 310, 100, 50}},
        LayoutCase{"scaled 1.5 on a 1080p screen",
                   1920,
                   1080,
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {885, 502.5f, 150, 75}},
        LayoutCase{"offsets scale too", 1920, 1080, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {15, 30, 150, 75}},
        LayoutCase{"taller screen: reference fits, top anchor follows the edge",
                   1280,
                   1024,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 50},
                   {1170, 964, 100, 50}},
        LayoutCase{"wider screen: height decides",
                   2560,
                   720,
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {1230, 335, 100, 50}}),
    [](const auto& i) { return testing_support::ParamName(i.param.what); });

struct ScaleCase {
    CanvasScaleMode mode;
    // Counts only in the MatchWidthOrHeight rows; the other modes ignore it.
    float match;
    int w, h;
    float expected;
};

TEST(CanvasScale, ModesTable) {
    // Expand takes the smaller of the width and height ratios, Shrink the larger: 2560x720 has
    // ratios 2 and 1, giving 1 and 2. Match 0 follows the width and 1 the height. Halfway is the
    // geometric mean, so ratios 2 and 1 give the square root of 2, not 1.5.
    const ScaleCase cases[] = {
        {CanvasScaleMode::Expand, 0.5f, 1280, 720, 1.f},
        {CanvasScaleMode::Expand, 0.5f, 1920, 1080, 1.5f},
        {CanvasScaleMode::Expand, 0.5f, 2560, 720, 1.f},
        {CanvasScaleMode::Expand, 0.5f, 640, 720, 0.5f},
        {CanvasScaleMode::Shrink, 0.5f, 2560, 720, 2.f},
        {CanvasScaleMode::MatchWidthOrHeight, 0.f, 640, 720, 0.5f},
        {CanvasScaleMode::MatchWidthOrHeight, 1.f, 640, 720, 1.f},
        {CanvasScaleMode::MatchWidthOrHeight, 0.5f, 2560, 720, 1.41421356f},
        {CanvasScaleMode::MatchWidthOrHeight, 0.5f, 1920, 1080, 1.5f},
    };
    // This canvas belongs to no object: ScaleFor needs just its settings and the size passed in.
    Canvas c;
    for (const ScaleCase& s : cases) {
        c.scaleMode = s.mode;
        c.matchWidthOrHeight = s.match;
        EXPECT_NEAR(c.ScaleFor(s.w, s.h), s.expected, 1e-5f) << static_cast<int>(s.mode) << " " << s.w << "x" << s.h;
    }
    c.scaleMode = CanvasScaleMode::ConstantPixelSize;
    c.scaleFactor = 2.f;
    // In this mode the screen size plays no part; the factor comes back as set.
    EXPECT_FLOAT_EQ(c.ScaleFor(800, 600), 2.f);
}

TEST_F(UiFixture, ChildrenLayOutInTheirParentsRectAndScale) {
    RectTransform *parent = nullptr, *child = nullptr, *filler = nullptr;
    h.Build([&] {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* p = h.Create("Panel", canvas);
        parent = RectTransform::Of(p);
        // A 200x200 panel centred on (640, 360) has its corner at (540, 260). Corner and Fill both
        // start from there.
        parent->Place({.5f, .5f}, {0, 0}, {200, 200});
        GameObject* c = h.Create("Corner", p);
        child = RectTransform::Of(c);
        child->Place({0, 0}, {0, 0}, {50, 50}, {0, 0});
        filler = RectTransform::Of(h.Create("Fill", p));
        filler->Stretch();
    });
    EXPECT_EQ(child->screenRect(), (UiRect{540, 260, 50, 50}));
    EXPECT_EQ(filler->screenRect(), (UiRect{540, 260, 200, 200}));
    EXPECT_EQ(parent->screenPivot(), (Vector2{640, 360}));

    // Doubling the panel's scale grows it and its children about its pivot.
    parent->gameObject()->transform().SetLocalScale({2, 2, 1});
    // The pivot stays at (640, 360) while the size doubles, so the corner moves to 640 - 200 = 440
    // and 360 - 200 = 160. The child's 50 units become 100 pixels.
    EXPECT_EQ(parent->screenRect(), (UiRect{440, 160, 400, 400}));
    EXPECT_EQ(child->screenRect(), (UiRect{440, 160, 100, 100}));

    // Moving the parent moves the child; the layout pass agrees with the queries.
    parent->anchoredPosition = {100, 0};
    Canvas* canvas = parent->rootCanvas();
    ASSERT_NE(canvas, nullptr);
    const auto& elements = canvas->Layout();
    // The canvas itself counts: the list holds Canvas, Panel, Corner and Fill, parents before
    // children, which puts Corner at index 2.
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[2].object, child->gameObject());
    EXPECT_EQ(elements[2].screenRect, child->screenRect());
    // The panel's own scale does not multiply its offset: x goes from 440 to 540, not 640.
    EXPECT_EQ(child->screenRect(), (UiRect{540, 160, 100, 100}));
}

TEST_F(UiFixture, ObjectsOffCanvasHaveNoScreenRect) {
    RectTransform* loose = nullptr;
    h.Build([&] { loose = RectTransform::Of(h.Create("Loose")); });
    EXPECT_EQ(loose->rootCanvas(), nullptr);
    // Without a canvas there is no screen to map to, so the result is an empty rectangle and not
    // an error.
    EXPECT_EQ(loose->screenRect(), UiRect{});
    // The local rectangle is measured from the pivot and needs no canvas. The default is 100x100
    // with a centred pivot, hence -50.
    EXPECT_EQ(loose->rect(), (UiRect{-50, -50, 100, 100}));
}

TEST_F(UiFixture, InactiveObjectsAreLeftOutOfTheLayout) {
    Canvas* canvas = nullptr;
    GameObject* hidden = nullptr;
    h.Build([&] {
        GameObject* c = MakeCanvas("Canvas");
        canvas = c->GetComponent<Canvas>();
        hidden = MakeBox("Hidden", c, {0, 0}, {10, 10});
        MakeBox("Inside", hidden, {0, 0}, {5, 5});
        MakeBox("Shown", c, {0, 0}, {10, 10});
    });
    // Canvas, Hidden, Inside and Shown.
    EXPECT_EQ(canvas->Layout().size(), 4u);
    hidden->SetActive(false);
    // Laid out again after the change. Inside was not switched off itself but drops out with its
    // parent, which leaves the canvas and Shown.
    const auto& elements = canvas->Layout();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].object->name, "Shown");
}

}  // namespace
