// Where world labels land on the screen: fading with the distance, name tags
// that keep clear of each other, and mounted plates sized by the distance.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldLabel.h"
#include "support/SceneHarness.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

class WorldLabelTest : public ::testing::Test {
protected:
    testing_support::SceneHarness harness;
    Camera* cam = nullptr;

    // A camera at the origin looking along +Z.
    void SetUp() override {
        harness.Build([&] { cam = harness.Create("Main Camera")->AddComponent<Camera>(); });
    }
    WorldLabel* Label(const char* text, Vector3 at) {
        WorldLabel* l = nullptr;
        harness.Build([&] {
            GameObject* g = harness.Create(text);
            g->transform().SetPosition(at);
            l = g->AddComponent<WorldLabel>();
            l->text = text;
        });
        return l;
    }
    WorldLabel::Placement PlacementOf(const WorldLabel* l) {
        for (const WorldLabel::Placement& p : WorldLabel::Arrange(*cam, kW, kH))
            if (p.label == l) return p;
        ADD_FAILURE() << "no placement";
        return {};
    }
};

TEST_F(WorldLabelTest, NameTagsFadeOutWithTheDistance) {
    WorldLabel* tag = Label("BRUNO", {0.f, 0.f, 10.f});
    tag->fadeStart = 40.f;
    tag->fadeEnd = 120.f;
    const struct {
        float distance, alpha;
        bool shown;
    } cases[] = {{10.f, 1.f, true},     {40.f, 1.f, true},   {80.f, 0.5f, true},
                 {110.f, 0.125f, true}, {120.f, 0.f, false}, {400.f, 0.f, false}};
    for (const auto& c : cases) {
        tag->transform()->SetPosition({0.f, 0.f, c.distance});
        const WorldLabel::Placement p = PlacementOf(tag);
        EXPECT_NEAR(p.alpha, c.alpha, 1e-4f) << c.distance;
        EXPECT_EQ(p.shown, c.shown) << c.distance;
    }
    // Without a fade range the label never fades; behind the camera it is not drawn.
    tag->fadeEnd = 0.f;
    tag->transform()->SetPosition({0.f, 0.f, 900.f});
    EXPECT_TRUE(PlacementOf(tag).shown);
    tag->transform()->SetPosition({0.f, 0.f, -10.f});
    EXPECT_FALSE(PlacementOf(tag).shown);
}

TEST_F(WorldLabelTest, TagsThatKeepClearNeverOverlapAndTheNearestStays) {
    // Three boats almost in line ahead: their tags would cover each other.
    std::vector<WorldLabel*> tags = {Label("MEI", {0.3f, 0.f, 60.f}), Label("BRUNO", {0.f, 0.f, 20.f}),
                                     Label("DIEGO", {-0.2f, 0.1f, 40.f})};
    WorldLabel* loose = Label("LOOSE", {0.f, 0.f, 30.f});  // does not keep clear
    for (WorldLabel* t : tags) t->keepClear = true;
    const std::vector<WorldLabel::Placement> all = WorldLabel::Arrange(*cam, kW, kH);
    ASSERT_EQ(all.size(), 4u);
    auto overlap = [](const WorldLabel::Placement& a, const WorldLabel::Placement& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i].label->keepClear && all[j].label->keepClear) {
                EXPECT_FALSE(overlap(all[i], all[j])) << all[i].label->text << " / " << all[j].label->text;
            }
    // The nearest tag sits on its boat; the farther ones stack above it.
    const Vector3 bruno = cam->WorldToScreenPoint({0.f, 0.f, 20.f}, kW, kH);
    const WorldLabel::Placement near = PlacementOf(tags[1]), mid = PlacementOf(tags[2]), far = PlacementOf(tags[0]);
    EXPECT_NEAR(near.y + near.height * 0.5f, bruno.y, 0.5f);
    EXPECT_LT(mid.y, near.y);
    EXPECT_LT(far.y, mid.y);
    // A label that does not keep clear is left where its point is.
    const Vector3 at = cam->WorldToScreenPoint({0.f, 0.f, 30.f}, kW, kH);
    EXPECT_NEAR(PlacementOf(loose).y + PlacementOf(loose).height * 0.5f, at.y, 0.5f);
}

TEST_F(WorldLabelTest, MountedPlatesShrinkWithTheDistanceAndCarryTheirDepth) {
    WorldLabel* plate = Label("88KMH", {0.f, 0.f, 5.f});
    plate->worldHeight = 0.25f;
    const WorldLabel::Placement at5 = PlacementOf(plate);
    plate->transform()->SetPosition({0.f, 0.f, 10.f});
    const WorldLabel::Placement at10 = PlacementOf(plate);
    ASSERT_TRUE(at5.shown && at10.shown);
    // 0.25 m at 5 m with a 60 degree view on 720 rows: 0.25 / (2 x 5 x tan 30) x 720.
    EXPECT_NEAR(at5.height, 0.25f / (2.f * 5.f * std::tan(30.f * Mathf::Deg2Rad)) * kH, 0.5f);
    EXPECT_NEAR(at10.height, at5.height * 0.5f, 0.5f);
    EXPECT_NEAR(at10.width, at5.width * 0.5f, 1.f);
    EXPECT_GT(at5.width, at5.height);  // a line of text, wider than high
    // The depth of a nearer plate is nearer in the depth buffer's terms.
    EXPECT_LT(at5.depth, at10.depth);
    EXPECT_GT(at5.depth, 0.f);
    EXPECT_LT(at10.depth, 1.f);
    // Flat labels carry no depth and keep their pixel size at any distance.
    WorldLabel* flat = Label("FLAT", {0.f, 0.f, 5.f});
    const float h5 = PlacementOf(flat).height;
    flat->transform()->SetPosition({0.f, 0.f, 50.f});
    EXPECT_FLOAT_EQ(PlacementOf(flat).height, h5);
    EXPECT_EQ(PlacementOf(flat).depth, 0.f);
    EXPECT_FLOAT_EQ(PlacementOf(flat).pixelSize, flat->pixelSize);
}

TEST_F(WorldLabelTest, FlatLabelsScaleWithTheScreenWhenGivenAReferenceHeight) {
    WorldLabel* tag = Label("YUKI", {0.f, 0.f, 20.f});
    tag->pixelSize = 24.f;
    auto sizeOn = [&](int w, int h) {
        for (const WorldLabel::Placement& p : WorldLabel::Arrange(*cam, w, h))
            if (p.label == tag) return p.pixelSize;
        return -1.f;
    };
    EXPECT_FLOAT_EQ(sizeOn(854, 480), 24.f);  // plain pixels
    tag->referenceHeight = 720.f;
    EXPECT_FLOAT_EQ(sizeOn(1280, 720), 24.f);
    EXPECT_FLOAT_EQ(sizeOn(854, 480), 16.f);
    EXPECT_FLOAT_EQ(sizeOn(2560, 1440), 48.f);
}

}  // namespace
