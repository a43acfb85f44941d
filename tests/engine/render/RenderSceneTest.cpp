// The renderer under a real (virtual) display: a small scene of boats and
// water, checked on the pixels it produces.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Content.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenBlur.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/Window.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/SceneHarness.h"
#include "support/TestView.h"
#include "support/TestWindow.h"

using namespace engine;

namespace {

// Builds small scenes through the harness, draws a frame with DesktopShell::DrawNow, reads the
// pixels back and checks colours at places worked out from the camera projection or the interface
// layout. The fixture opens the window and installs the interface renderer before a scene exists,
// and its build helpers supply a course with a boat and a marker, or a panel with a label. Checks
// on renderer statistics cover what pixels cannot show, such as culling and the reflection pass.
// The last test opens an OpenGL ES window of its own instead of using the fixture.
constexpr int kW = 640, kH = 360;

// Blue must lead red by more than 25 and be no less than green. For example (40, 90, 110) counts
// as water, while grey (128, 128, 128) and white do not, because their blue does not exceed their
// red.
bool WaterBlue(Rgba c) { return c.b > c.r + 25 && c.b >= c.g; }

class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        TR_OPEN_TEST_WINDOW(kW, kH);
        ASSERT_TRUE(Renderer::ready());
        UiRenderer::Install();
    }
    void TearDown() override {
        UiRenderer::Uninstall();
        Window::Close();
    }

    // A panel at the top of the screen with a white label in it.
    void BuildPanel() {
        harness.Build([&] {
            GameObject* canvas = harness.Create("Canvas");
            canvas->AddComponent<Canvas>();
            panel = harness.Create("Panel", canvas);
            RectTransform::Of(panel)->Place({0.5f, 1.f}, {0.f, -90.f}, {560.f, 120.f});
            panel->AddComponent<engine::Image>()->sprite = "panel";
            GameObject* label = harness.Create("Label", panel);
            RectTransform::Of(label)->Stretch();
            Text* t = label->AddComponent<Text>();
            t->SetText("RACE 1 レース");
            t->fontSize = 56.f;
            t->alignment = TextAnchor::MiddleCenter;
            t->color = Color::White();
        });
        harness.Step();
    }

    // Camera behind the start line looking up the course (+Z), water at 0.
    void BuildCourse() {
        harness.Build([&] {
            testing_support::AddTestView(harness, testing_support::ViewPose{{0.f, 5.f, -16.f}, {0.f, 1.f, 10.f}}, true);
            boat = harness.Create("Boat");
            boat->transform().SetPosition({0.f, 0.2f, 4.f});
            Content::AddModel(boat, "Boat1")->SetColor(0, Rgb255(230, 20, 20));
            marker = harness.Create("Marker");
            marker->transform().SetPosition({7.f, 1.5f, 6.f});
            marker->transform().SetLocalScale(Vector3(2.5f));
            Content::AddModel(marker, "Cube")->SetColor(0, Rgb255(20, 230, 20));
        });
        harness.Step();
    }

    // Whether any pixel within r of (x, y) satisfies pred.
    template <class P>
    static bool Near(const Bitmap& img, int x, int y, int r, P&& pred) {
        // The search covers a square of 2r + 1 pixels a side, so r = 6 looks at 13 x 13 pixels.
        // Pixels beyond the picture are skipped, so a point far outside it gives false; a check
        // that expects false therefore says something only when the point lies on the screen.
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx)
                if (xx >= 0 && yy >= 0 && xx < img.width() && yy < img.height() && pred(img.At(xx, yy))) return true;
        return false;
    }

    // Being a member, the harness is destroyed after TearDown has run, so the scene's objects
    // still exist while the window is being closed.
    testing_support::SceneHarness harness;
    GameObject* boat = nullptr;
    GameObject* marker = nullptr;
    GameObject* panel = nullptr;
};

bool Red(Rgba c) { return c.r > 120 && c.g < 80 && c.b < 80; }
bool Green(Rgba c) { return c.g > 120 && c.r < 90 && c.b < 90; }

TEST_F(RenderSceneTest, BoatsStandOnBlueWaterWhereTheCameraProjectsThem) {
    BuildCourse();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    ASSERT_EQ(img.width(), kW);

    int blue = 0, total = 0;
    // Picture rows count downwards, so rows 270 to 359 are the bottom quarter. With every second
    // column that makes 90 x 320 = 28800 samples, of which more than 20160 must be water.
    for (int y = kH * 3 / 4; y < kH; ++y)
        for (int x = 0; x < kW; x += 2, ++total)
            if (WaterBlue(img.At(x, y))) ++blue;
    EXPECT_GT(blue, total * 7 / 10) << "the lower band of the picture is water";

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The boat's origin is at height 0.2, close to the water, so the point aimed at is raised to
    // 0.6 to land on the red hull colour rather than at the waterline.
    const Vector3 b = cam->WorldToScreenPoint(boat->transform().position() + Vector3(0.f, 0.4f, 0.f), kW, kH);
    EXPECT_TRUE(Near(img, static_cast<int>(b.x), static_cast<int>(b.y), 6, Red)) << "boat at " << b.x << "," << b.y;
    const Vector3 m = cam->WorldToScreenPoint(marker->transform().position(), kW, kH);
    EXPECT_GT(m.x, kW / 2.f) << "+X is to the right of the picture";
    EXPECT_TRUE(Near(img, static_cast<int>(m.x), static_cast<int>(m.y), 4, Green));
    // And nothing green on the left half where the marker is not.
    EXPECT_FALSE(Near(img, kW / 4, static_cast<int>(m.y), 20, Green));
    EXPECT_TRUE(Renderer::stats().reflectionPass);
    // This figure counts objects with a mesh renderer, not draws: an object drawn in both the main
    // and the reflection pass adds one to it, and the water surface adds none.
    EXPECT_GE(Renderer::stats().meshRenderers, 2);
    EXPECT_EQ(Renderer::stats().culled, 0) << "both objects are in view";
}

TEST_F(RenderSceneTest, SeeThroughMaterialsBlendOverWhatIsBehind) {
    BuildCourse();
    harness.Build([&] {
        GameObject* glass = harness.Create("Glass");
        // The glass stands at z = 3 between the camera at z = -16 and the marker at z = 6. The
        // line of sight from (0, 5, -16) to (7, 1.5, 6) crosses z = 3 near (6.0, 2.0), about one
        // unit from the glass centre at (7, 1.5), so the marker's centre is seen through it.
        glass->transform().SetPosition(marker->transform().position() + Vector3(0.f, 0.f, -3.f));
        glass->transform().SetLocalScale({5.f, 5.f, 0.1f});
        Content::AddModel(glass, "Cube")->SetColor(0, Vector4(1.f, 1.f, 1.f, 0.5f));
    });
    harness.Step();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    const Vector3 m = Camera::main()->WorldToScreenPoint(marker->transform().position(), kW, kH);
    const Rgba c = img.At(static_cast<int>(m.x), static_cast<int>(m.y));
    // Before lighting, half white over (20, 230, 20) comes to about (138, 243, 138). Red above 70
    // rules out the bare marker with no glass before it, and red below 220 rules out glass drawn
    // as solid white.
    EXPECT_GT(c.g, 150) << "the green marker shows through";
    EXPECT_GT(c.r, 70) << "whitened by the glass";
    EXPECT_LT(c.r, 220);
}

// How much neighbouring pixels differ inside a box: high where the picture is sharp.
long Sharpness(const Bitmap& img, int x0, int y0, int x1, int y1) {
    // Only differences along a row are summed, so horizontal edges add nothing. A single edge
    // spread into a ramp inside the box keeps its sum: 0 to 255 in one step or in five gives 255 a
    // channel either way. The sum falls when a blur lowers the peak of a narrow bright object or
    // carries its ramp out of the box, which is why the test below uses thin posts.
    long sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x + 1 < x1; ++x) {
            const Rgba a = img.At(x, y), b = img.At(x + 1, y);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    return sum;
}

TEST_F(RenderSceneTest, TheSpeedBlurSmearsTheEdgesAndLeavesTheMiddleSharp) {
    BuildCourse();
    // Upright posts out at either side of the picture: the blur runs across them.
    std::vector<GameObject*> posts;
    harness.Build([&] {
        for (float x : {-18.f, 18.f}) {
            GameObject* post = harness.Create("Post");
            post->transform().SetPosition({x, 2.f, 8.f});
            post->transform().SetLocalScale({0.5f, 5.f, 0.5f});
            Content::AddModel(post, "Cube")->SetColor(0, Rgb255(250, 250, 250));
            posts.push_back(post);
        }
    });
    harness.Step();
    DesktopShell::DrawNow();
    const Bitmap sharp = Renderer::ReadPixels(kW, kH);
    GameObject* blurObject = nullptr;
    // The test does not step the harness between the three pictures, so apart from the blur object
    // they show the same moment and can be compared pixel by pixel.
    harness.Build([&] { (blurObject = harness.Create("SpeedBlur"))->AddComponent<ScreenBlur>(); });
    DesktopShell::DrawNow();
    const Bitmap blurred = Renderer::ReadPixels(kW, kH);
    for (GameObject* post : posts) {
        const Vector3 p = Camera::main()->WorldToScreenPoint(post->transform().position(), kW, kH);
        const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
        // The comparison only means something out in the side quarters, left of column 160 or
        // right of 480, where the blur is expected to be strong.
        ASSERT_TRUE(px < kW / 4 || px > kW * 3 / 4) << px;
        const long before = Sharpness(sharp, px - 25, py - 20, px + 25, py + 20);
        const long after = Sharpness(blurred, px - 25, py - 20, px + 25, py + 20);
        // Both sums cover the same 50 x 40 box around the post, and the blurred one must have lost
        // more than 40 percent.
        EXPECT_LT(after, before * 6 / 10) << "at " << px << ": " << before << " -> " << after;
    }
    // The middle of the screen is left as it was.
    const int cx = kW / 2, cy = kH / 2;
    long changed = 0;
    for (int y = cy - 15; y < cy + 15; ++y)
        for (int x = cx - 25; x < cx + 25; ++x) {
            const Rgba a = sharp.At(x, y), b = blurred.At(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    // The box has 30 rows of 50 pixels, 1500 in all, and the change adds up three channels. The
    // division drops the remainder, so a total of 4499 gives 2 and passes while 4500 gives 3 and
    // fails.
    EXPECT_LT(changed / (30 * 50), 3) << "mean change per pixel in the middle";
    // Gone with its object: the posts are sharp again.
    blurObject->SetActive(false);
    DesktopShell::DrawNow();
    const Bitmap again = Renderer::ReadPixels(kW, kH);
    for (GameObject* post : posts) {
        const Vector3 p = Camera::main()->WorldToScreenPoint(post->transform().position(), kW, kH);
        const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
        // Equality is exact here, not within a tolerance: with the blur object inactive the frame
        // must go back to the same pixels around the posts.
        EXPECT_EQ(Sharpness(again, px - 25, py - 20, px + 25, py + 20),
                  Sharpness(sharp, px - 25, py - 20, px + 25, py + 20));
    }
}

TEST_F(RenderSceneTest, TextureOffsetsShiftARepeatingTexture) {
    BuildCourse();
    // Four texels across: red, blue, blue, red. A board straight ahead shows
    // the middle of it at the centre of the screen.
    Bitmap stripes(4, 1);
    stripes.Set(0, 0, {230, 20, 20, 255});
    stripes.Set(1, 0, {20, 20, 230, 255});
    stripes.Set(2, 0, {20, 20, 230, 255});
    stripes.Set(3, 0, {230, 20, 20, 255});
    auto texture = std::make_shared<Texture>("stripes", stripes, false);
    texture->SetRepeat(true);
    MeshRenderer* board = nullptr;
    harness.Build([&] {
        GameObject* g = harness.Create("Board");
        // The camera looks from (0, 5, -16) to (0, 1, 10). At z = 8 that line has dropped by 4 x
        // 24 / 26, to a height of 1.31, so the board's centre falls on the centre of the screen.
        g->transform().SetPosition({0.f, 1.31f, 8.f});
        g->transform().SetLocalScale({4.f, 4.f, 0.1f});
        board = Content::AddModel(g, "Cube");
        board->materials()[0].color = Vector4(1.f);
        board->materials()[0].emission = 1.f;
        board->SetTexture(0, texture);
    });
    harness.Step();
    auto centre = [&](float offset) {
        // The offset is assigned, not added, so each call starts from the unshifted texture
        // whatever the call before it used.
        board->materials()[0].textureOffset = {offset, 0.f};
        DesktopShell::DrawNow();
        return Renderer::ReadPixels(kW, kH).At(kW / 2, kH / 2);
    };
    // Each texel spans a quarter of the texture. The centre samples 0.5, between the two blue
    // texels; 0.3 moves it to 0.8, in the red texel from 0.75 to 1; 0.8 moves it to 1.3, which
    // repeats as 0.3, in the blue texel from 0.25 to 0.5. The stripes are symmetrical, so the
    // outcome is the same if the texture runs the other way across the board.
    EXPECT_GT(centre(0.f).b, 150);   // the blue middle
    EXPECT_GT(centre(0.3f).r, 150);  // shifted onto the red edge
    // Shifted past the edge: the texture repeats (a clamped one would stay red).
    const Rgba wrapped = centre(0.8f);
    EXPECT_GT(wrapped.b, 150);
    EXPECT_LT(wrapped.r, 100);
}

TEST_F(RenderSceneTest, InactiveAndDestroyedObjectsAreNotDrawn) {
    BuildCourse();
    Camera* cam = Camera::main();
    // The screen position is worked out once, while the boat exists, because the lambda below
    // still needs it after the boat has been destroyed.
    const Vector3 b = cam->WorldToScreenPoint(boat->transform().position() + Vector3(0.f, 0.4f, 0.f), kW, kH);
    auto boatShows = [&] {
        DesktopShell::DrawNow();
        return Near(Renderer::ReadPixels(kW, kH), static_cast<int>(b.x), static_cast<int>(b.y), 6, Red);
    };
    ASSERT_TRUE(boatShows());
    boat->SetActive(false);
    EXPECT_FALSE(boatShows());
    boat->SetActive(true);
    EXPECT_TRUE(boatShows());
    // Activation shows in the very next draw, whereas the destroyed boat is given a step before
    // the picture is taken.
    Destroy(boat);
    harness.Step();
    EXPECT_FALSE(boatShows());
    // The marker is the one mesh renderer left; the boat must be gone from the renderer's list as
    // well as from the picture.
    EXPECT_EQ(Renderer::stats().meshRenderers, 1);
}

TEST_F(RenderSceneTest, ObjectsOutsideTheViewAreSkipped) {
    BuildCourse();
    harness.Build([&] {
        GameObject* behind = harness.Create("Behind");
        behind->transform().SetPosition({0.f, 0.f, -60.f});
        Content::AddModel(behind, "Ramp");
    });
    harness.Step();
    DesktopShell::DrawNow();
    // Boat, marker and ramp make three: a culled object still counts here. The ramp is 44 units
    // behind the camera and is rejected once in each of the two passes, so the culled figure is a
    // sum over passes.
    EXPECT_EQ(Renderer::stats().meshRenderers, 3);
    EXPECT_EQ(Renderer::stats().culled, 2) << "the ramp behind the camera, in the main and the reflection pass";
}

TEST_F(RenderSceneTest, UiPanelShowsItsTextOverTheScene) {
    BuildCourse();
    BuildPanel();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    const UiRect r = RectTransform::Of(panel)->screenRect();
    ASSERT_GT(r.width, 100.f);
    // The layout rectangle measures y upwards from the bottom of the screen while picture rows run
    // downwards, so its top edge yMax gives the first row. The 8 pixels taken off each side keep
    // the panel's border out of the counts.
    const int x0 = static_cast<int>(r.x) + 8, x1 = static_cast<int>(r.xMax()) - 8;
    const int y0 = kH - static_cast<int>(r.yMax()) + 8, y1 = kH - static_cast<int>(r.y) - 8;
    int ink = 0, dark = 0, other = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba c = img.At(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200)
                ++ink;
            else if (c.r < 60 && c.g < 70 && c.b < 90)
                ++dark;
            else
                ++other;
        }
    const int area = (x1 - x0) * (y1 - y0);
    EXPECT_GT(dark, area / 2) << "the panel's dark fill";
    // Letters must cover more than a twenty-fifth of the area, so a label that is missing or far
    // too small fails, and the limit of one half below catches a panel filled with white.
    EXPECT_GT(ink, area / 25) << "white letters in the panel";
    EXPECT_LT(ink, area / 2);
    // The text is centred: ink on both sides of the middle.
    int left = 0, right = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (img.At(x, y).r > 200 && img.At(x, y).b > 200) (x < kW / 2 ? left : right)++;
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    // Outside the panel the scene shows through (sky above the horizon).
    EXPECT_FALSE(img.At(kW / 2, y1 + 40).r < 60 && img.At(kW / 2, y1 + 40).b < 90);
}

TEST_F(RenderSceneTest, UiSpritesAndFillsDrawWhereTheLayoutPutsThem) {
    std::vector<GameObject*> flags;
    engine::Image* gauge = nullptr;
    harness.Build([&] {
        GameObject* canvas = harness.Create("Canvas");
        canvas->AddComponent<Canvas>();
        const auto& names = Content::FlagNames();
        for (size_t i = 0; i < names.size(); ++i) {
            GameObject* f = harness.Create(names[i], canvas);
            RectTransform::Of(f)->Place({0.f, 1.f}, {100.f + 150.f * static_cast<float>(i), -80.f}, {120.f, 80.f});
            f->AddComponent<engine::Image>()->sprite = names[i];
            flags.push_back(f);
        }
        const char* others[] = {"steeringWheel", "pedalGas", "pedalBrake", "lock", "coin", "settings", "nitroGauge"};
        for (int i = 0; i < 7; ++i) {
            GameObject* o = harness.Create(others[i], canvas);
            RectTransform::Of(o)->Place({0.f, 0.f}, {120.f + 170.f * static_cast<float>(i), 140.f}, {150.f, 150.f});
            auto* img = o->AddComponent<engine::Image>();
            img->sprite = others[i];
            img->preserveAspect = true;
        }
        GameObject* fill = harness.Create("NitroFill", canvas);
        // The fill has the same place and size as the last sprite of the loop, where i = 6, so it
        // lies exactly over the nitro gauge. It is created later in the same canvas.
        RectTransform::Of(fill)->Place({0.f, 0.f}, {120.f + 170.f * 6.f, 140.f}, {150.f, 150.f});
        gauge = fill->AddComponent<engine::Image>();
        gauge->sprite = "nitroFill";
        gauge->fillMethod = FillMethod::Radial;
        gauge->fillOrigin = 2;
        gauge->SetFillAmount(0.25f);
        gauge->color = Color(1.f, 0.f, 1.f, 1.f);
    });
    harness.Step();
    DesktopShell::CaptureNextFrame();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    auto centre = [&](GameObject* g, float fx = 0.5f, float fy = 0.5f) {
        // The fractions run from the left and from the bottom of the rectangle, so fy = 0.85 is
        // near the top of a flag. Subtracting from kH - 1 turns the upward y into a picture row: y
        // = 0 becomes row 359.
        const UiRect r = RectTransform::Of(g)->screenRect();
        return img.At(static_cast<int>(r.x + r.width * fx), kH - 1 - static_cast<int>(r.y + r.height * fy));
    };
    // The numbers index Content::FlagNames, so the checks on entries 2, 4 and 6 depend on the
    // order of that list.
    const Rgba ja = centre(flags[6]);
    EXPECT_GT(ja.r, 150);
    EXPECT_LT(ja.g, 60) << "Japan's red disc";
    const Rgba jaCorner = centre(flags[6], 0.1f, 0.9f);
    EXPECT_GT(jaCorner.g, 220) << "on white";
    EXPECT_LT(centre(flags[2], 0.5f, 0.85f).r, 30) << "Germany's black band on top";
    EXPECT_GT(centre(flags[2], 0.5f, 0.15f).g, 150) << "and gold at the bottom";
    const Rgba fr = centre(flags[4], 0.15f, 0.5f);
    EXPECT_GT(fr.b, 120) << "France's blue on the left";
    // The radial fill from the top, a quarter clockwise: the top-right of the ring only.
    GameObject* fill = gauge->gameObject();
    // The ring's tint (magenta) times its own cyan reads blue.
    auto filled = [](Rgba c) { return c.b > 150 && c.g < 60; };
    // The samples lie 0.275 of the size from the centre on both axes, about 0.39 along the
    // diagonal, which falls on the ring and not in its hollow middle. A quarter turn clockwise
    // from the top covers 0 to 90 degrees; this sample sits at 45, the other three at 225, 315 and
    // 135.
    EXPECT_TRUE(filled(centre(fill, 0.775f, 0.775f))) << "top right";
    EXPECT_FALSE(filled(centre(fill, 0.225f, 0.225f))) << "bottom left";
    EXPECT_FALSE(filled(centre(fill, 0.225f, 0.775f))) << "top left";
    EXPECT_FALSE(filled(centre(fill, 0.775f, 0.225f))) << "bottom right";
    // A picture is kept for viewing only when the variable names a directory; unset or empty,
    // nothing is written and the test result is the same.
    if (const char* keep = std::getenv("TR_KEEP_SHOTS"); keep && *keep)
        DesktopShell::Screenshot(std::string(keep) + "/render_sprites.png");
}

TEST_F(RenderSceneTest, WorldLabelsFloatWhereTheCameraSeesTheirObject) {
    GameObject* tag = nullptr;
    harness.Build([&] {
        GameObject* cam = harness.Create("Main Camera");
        cam->transform().LookAt({0.f, 0.f, 10.f});
        cam->AddComponent<Camera>();
        tag = harness.Create("Tag");
        tag->transform().SetPosition({3.f, 1.f, 10.f});
        auto* label = tag->AddComponent<WorldLabel>();
        label->text = "HERON";
        label->pixelSize = 40.f;
        label->color = {1.f, 1.f, 0.f, 1.f};
    });
    harness.Step();
    DesktopShell::CaptureNextFrame();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    const Vector3 at = Camera::main()->WorldToScreenPoint(tag->transform().position(), kW, kH);
    auto yellow = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b < 80; };
    EXPECT_TRUE(Near(img, static_cast<int>(at.x), static_cast<int>(at.y), 30, yellow)) << "the label at its object";
    // The tag stands at x = 3, to one side of the view, so the mirrored column is well away from
    // it. Yellow there would mean that the label was drawn flipped or in more than one place.
    EXPECT_FALSE(Near(img, kW - 1 - static_cast<int>(at.x), static_cast<int>(at.y), 30, yellow)) << "and only there";
}

TEST_F(RenderSceneTest, MountedLabelsHideBehindWhatStandsBeforeThem) {
    // A yellow plate 10 m ahead, and a grey wall that can stand between.
    GameObject* wall = nullptr;
    harness.Build([&] {
        GameObject* cam = harness.Create("Main Camera");
        cam->transform().LookAt({0.f, 0.f, 10.f});
        cam->AddComponent<Camera>();
        GameObject* plate = harness.Create("Plate");
        plate->transform().SetPosition({0.f, 0.f, 10.f});
        auto* label = plate->AddComponent<WorldLabel>();
        label->text = "88";
        label->worldHeight = 1.5f;
        label->color = {1.f, 1.f, 0.f, 1.f};
        label->plateColor = {0.f, 0.f, 1.f, 1.f};
        wall = harness.Create("Wall");
        wall->transform().SetPosition({0.f, 0.f, 6.f});
        wall->transform().SetLocalScale({6.f, 6.f, 0.5f});
        Content::AddModel(wall, "Cube")->SetColor(0, Rgb255(128, 128, 128));
    });
    // Each call steps the scene first, so a wall switched or moved since the last picture is in
    // its new state, and returns the whole picture rather than its centre pixel.
    auto centre = [&] {
        harness.Step();
        DesktopShell::CaptureNextFrame();
        DesktopShell::DrawNow();
        return Renderer::ReadPixels(kW, kH);
    };
    auto yellow = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b < 80; };
    auto blue = [](Rgba c) { return c.b > 200 && c.r < 60 && c.g < 60; };
    Bitmap img = centre();
    // A label that was never drawn would pass these two checks as well. The same searches must
    // succeed once the wall is gone, which shows that the wall was what hid it.
    EXPECT_FALSE(Near(img, kW / 2, kH / 2, 40, yellow)) << "the wall hides the plate";
    EXPECT_FALSE(Near(img, kW / 2, kH / 2, 40, blue));
    wall->SetActive(false);
    img = centre();
    EXPECT_TRUE(Near(img, kW / 2, kH / 2, 40, yellow)) << "its text";
    EXPECT_TRUE(Near(img, kW / 2, kH / 2, 40, blue)) << "and its backing";
    // Behind the label, the wall leaves it in view.
    wall->transform().SetPosition({0.f, 0.f, 14.f});
    wall->SetActive(true);
    img = centre();
    EXPECT_TRUE(Near(img, kW / 2, kH / 2, 40, yellow));
}

TEST_F(RenderSceneTest, TextOutlineAndShadowDrawADarkEdge) {
    // White texts over a white backdrop: only their edge can show.
    Text* outlined = nullptr;
    Text* plain = nullptr;
    harness.Build([&] {
        GameObject* canvas = harness.Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* back = harness.Create("Back", canvas);
        RectTransform::Of(back)->Stretch();
        back->AddComponent<engine::Image>()->color = Color::White();
        auto text = [&](const char* name, float y, TextEffect effect) {
            GameObject* g = harness.Create(name, canvas);
            // The rectangles are 120 high and their centres 180 apart, so they cover 120 to 240,
            // -60 to 60 and -240 to -120. They do not touch, and the dark pixels of one text are
            // not counted for another.
            RectTransform::Of(g)->Place({0.5f, 0.5f}, {0.f, y}, {1000.f, 120.f});
            Text* t = g->AddComponent<Text>();
            t->SetText("WWWW");
            t->fontSize = 80.f;
            t->alignment = TextAnchor::MiddleCenter;
            t->color = Color::White();
            t->effect = effect;
            return t;
        };
        outlined = text("Outlined", 180.f, TextEffect::Outline);
        plain = text("Plain", 0.f, TextEffect::None);
        text("Shadowed", -180.f, TextEffect::Shadow);
    });
    harness.Step();
    DesktopShell::CaptureNextFrame();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    // Counts pixels with red below 100 inside the text's layout rectangle, converted from upward y
    // to picture rows and limited to the screen. Letters and backdrop are both white, so any such
    // pixel comes from an effect.
    auto darkIn = [&](const Text* t) {
        const UiRect r = RectTransform::Of(t->gameObject())->screenRect();
        int n = 0;
        for (int y = static_cast<int>(kH - r.yMax()); y < static_cast<int>(kH - r.y); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                if (x >= 0 && y >= 0 && x < kW && y < kH && img.At(x, y).r < 100) ++n;
        return n;
    };
    EXPECT_EQ(darkIn(plain), 0) << "a plain white text vanishes on white";
    EXPECT_GT(darkIn(outlined), 100) << "the outline shows its letters";
    EXPECT_GT(darkIn(GameObject::Find("Canvas/Shadowed")->GetComponent<Text>()), 100) << "so does the shadow";
}

TEST_F(RenderSceneTest, TurnedImagesTurnAboutTheirPivot) {
    // A needle standing on its foot (pivot at the bottom), turned a quarter
    // clockwise, lies to the right of the foot.
    GameObject* n = nullptr;
    harness.Build([&] {
        GameObject* canvas = harness.Create("Canvas");
        canvas->AddComponent<Canvas>();
        n = harness.Create("Needle", canvas);
        // The pivot (0.5, 0) is the middle of the bottom edge, and it is the pivot that is placed
        // at the centre of the screen. The needle therefore reaches upwards from there until it is
        // turned.
        RectTransform::Of(n)->Place({0.5f, 0.5f}, {0.f, 0.f}, {20.f, 200.f}, {0.5f, 0.f});
        n->transform().SetLocalEulerAngles({0.f, 0.f, -90.f});
        n->AddComponent<engine::Image>()->color = Color(1.f, 0.f, 0.f, 1.f);
    });
    harness.Step();
    DesktopShell::CaptureNextFrame();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    const UiRect r = RectTransform::Of(n)->screenRect();                        // the needle as laid out, standing
    const int cx = static_cast<int>(r.center().x), cy = static_cast<int>(r.y);  // its foot
    const int len = static_cast<int>(r.height);
    auto red = [&](int x, int y) {
        // Takes y measured upwards, like the layout rectangle, and turns it into a picture row.
        const Rgba c = img.At(x, kH - 1 - y);
        return c.r > 200 && c.g < 60 && c.b < 60;
    };
    // The rectangle is still the unturned one, so its height is the needle's length. Turning about
    // the foot puts three quarters of that length to the right; turning about the needle's middle
    // would leave the far end half a length from its own centre and miss this point.
    EXPECT_TRUE(red(cx + len * 3 / 4, cy)) << "right of the foot";
    EXPECT_FALSE(red(cx - len / 4, cy)) << "nothing left of the foot";
    EXPECT_FALSE(red(cx, cy + len * 3 / 4)) << "no longer standing up";
}

TEST_F(RenderSceneTest, ScreenshotWritesThePngOfTheLastFrame) {
    BuildCourse();
    BuildPanel();
    DesktopShell::CaptureNextFrame();
    DesktopShell::DrawNow();
    // The process id keeps test runs going on at the same time from writing to the same file.
    // Removing the file first makes sure that what is read below was written by this call.
    const auto path =
        std::filesystem::temp_directory_path() / ("tr_render_shot_" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(path);
    ASSERT_TRUE(DesktopShell::Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison
    // begins at the second byte.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    if (const char* keep = std::getenv("TR_KEEP_SHOTS"); keep && *keep)
        std::filesystem::copy_file(path, std::string(keep) + "/render_scene.png",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(path);
}

TEST_F(RenderSceneTest, EveryPlayerBoatShowsWhereItFloats) {
    std::vector<GameObject*> boats;
    harness.Build([&] {
        GameObject* cam = harness.Create("Main Camera");
        cam->transform().SetPosition({0.f, 7.f, -12.f});
        cam->transform().LookAt({0.f, 0.f, 12.f});
        cam->AddComponent<Camera>()->fieldOfView = 50.f;
        harness.Create("Water")->AddComponent<WaterSurface>();
        for (int i = 0; i < 9; ++i) {
            GameObject* b = harness.Create("Boat" + std::to_string(i + 1));
            // The nine boats stand in a row 4 units apart, from x = -16 to x = 16, each turned by
            // 30 degrees so that its side shows as well.
            b->transform().SetPosition({-16.f + 4.f * static_cast<float>(i), 0.2f, 10.f});
            b->transform().SetEulerAngles({0.f, -30.f, 0.f});
            Content::AddModel(b, "Boat" + std::to_string(i + 1));
            boats.push_back(b);
        }
        const char* props[] = {"Ramp", "Buoy",       "CourseMarker", "Crate", "Ring",
                               "Rock", "FinishArch", "JumpPad",      "Island"};
        for (int i = 0; i < 9; ++i) {
            GameObject* p = harness.Create(props[i]);
            // The props stand in the background from x = -40 to x = 40, with the ring raised to 3
            // and the island moved back to z = 160. They are loaded and drawn with the rest, but
            // only the boats are checked on the pixels.
            p->transform().SetPosition(
                {-40.f + 10.f * static_cast<float>(i), i == 4 ? 3.f : 0.f, i == 8 ? 160.f : 40.f});
            Content::AddModel(p, props[i]);
        }
    });
    harness.Step();
    DesktopShell::CaptureNextFrame();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    Camera* cam = Camera::main();
    for (GameObject* b : boats) {
        SCOPED_TRACE(b->name);
        const Vector3 p = cam->WorldToScreenPoint(b->transform().position() + Vector3(0.f, 0.5f, 0.f), kW, kH);
        // A point behind the camera can still project to screen coordinates, so the depth is
        // checked before the position is used.
        ASSERT_GT(p.z, 0.f);
        // The boats differ in colour, so the test looks for any pixel that is not water within 5
        // of the projected point, 0.7 above the water level.
        EXPECT_TRUE(Near(img, static_cast<int>(p.x), static_cast<int>(p.y), 5, [](Rgba c) { return !WaterBlue(c); }))
            << "a boat, not water, at " << p.x << "," << p.y;
    }
    if (const char* keep = std::getenv("TR_KEEP_SHOTS"); keep && *keep)
        DesktopShell::Screenshot(std::string(keep) + "/render_showcase.png");
}

TEST_F(RenderSceneTest, SprayParticlesAreDrawnOverTheWater) {
    BuildCourse();
    ParticleSystem* spray = nullptr;
    harness.Build([&] {
        GameObject* g = harness.Create("Spray");
        g->transform().SetPosition({-4.f, 0.5f, 0.f});
        // A turn of -80 degrees about X points the emitter's forward axis almost straight up, so
        // the spray rises above the water instead of running along it.
        g->transform().SetEulerAngles({-80.f, 0.f, 0.f});
        spray = g->AddComponent<ParticleSystem>();
        spray->ApplyPreset("Spray");
        spray->startSize = 1.2f;
        // Start and end colour are the same opaque white, so a particle of any age can be
        // recognised by colour, and the larger size covers the few pixels searched around it.
        spray->startColor = {1.f, 1.f, 1.f, 1.f};
        spray->endColor = {1.f, 1.f, 1.f, 1.f};
    });
    harness.Step(20);
    ASSERT_GT(spray->particleCount(), 10);
    DesktopShell::DrawNow();
    EXPECT_GT(Renderer::stats().particles, 10);
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    Camera* cam = Camera::main();
    int hits = 0;
    for (const auto& p : spray->particles()) {
        const Vector3 s = cam->WorldToScreenPoint(p.position, kW, kH);
        // Particles behind the camera are left out before their coordinates are used. The search
        // reaches one pixel, a 3 x 3 square, which allows for the fraction cut off by the casts.
        // Asking for only half of the particles leaves room for those outside the picture or not
        // white enough.
        if (s.z > 0.f && Near(img, static_cast<int>(s.x), static_cast<int>(s.y), 1,
                              [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; }))
            ++hits;
    }
    EXPECT_GT(hits, spray->particleCount() / 2) << "white spray where the particles are";
}

TEST_F(RenderSceneTest, LowDevicesDrawWaterWithoutTheReflectionPass) {
    // The preference is stored before the scene is built, so it is in place for both the building
    // and the drawing.
    PrefStore::SetInt("LowerDvc", 1);
    BuildCourse();
    DesktopShell::DrawNow();
    EXPECT_FALSE(Renderer::stats().reflectionPass);
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    // The water is sampled five rows above the bottom edge, in the middle: without a reflection it
    // must still come out blue.
    EXPECT_TRUE(WaterBlue(img.At(kW / 2, kH - 5)));
}

// The same scene through an OpenGL ES 3.0 context: the shaders' ES prelude
// compiles and the picture holds the same things.
TEST(RenderEsTest, TheSceneDrawsThroughAnEs3Context) {
    // This is a plain test without the fixture, which would open a desktop context. A machine
    // without a display or without ES 3.0 support skips it instead of failing.
    std::string why;
    if (!testing_support::EnsureDisplay(why)) GTEST_SKIP() << why;
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.gles = true;
    if (!Window::Open(o)) GTEST_SKIP() << "the driver offers no OpenGL ES 3.0 context";
    // Confirms that the context really is an ES one; on a desktop context the checks after it
    // would prove nothing about the ES shaders.
    EXPECT_FALSE(epoxy_is_desktop_gl());
    EXPECT_TRUE(Renderer::ready()) << "every shader compiled as GLSL ES 3.00";
    testing_support::SceneHarness h;
    GameObject* boat = nullptr;
    h.Build([&] {
        GameObject* cam = h.Create("Main Camera");
        cam->transform().SetPosition({0.f, 5.f, -16.f});
        cam->transform().LookAt({0.f, 1.f, 10.f});
        cam->AddComponent<Camera>();
        h.Create("Water")->AddComponent<WaterSurface>();
        boat = h.Create("Boat");
        boat->transform().SetPosition({0.f, 0.2f, 4.f});
        Content::AddModel(boat, "Boat1")->SetColor(0, Rgb255(230, 20, 20));
    });
    h.Step();
    DesktopShell::DrawNow();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    EXPECT_TRUE(WaterBlue(img.At(kW / 2, kH - 5)));
    const Vector3 b =
        Camera::main()->WorldToScreenPoint(boat->transform().position() + Vector3(0.f, 0.4f, 0.f), kW, kH);
    bool red = false;
    // Any red pixel in the 13 x 13 square around the boat's projected point is enough, the same
    // reach as the radius of 6 used in the fixture's boat check.
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) red |= Red(img.At(static_cast<int>(b.x) + dx, static_cast<int>(b.y) + dy));
    EXPECT_TRUE(red);
    // No fixture closes this window, so the test does it itself. As in the fixture, the harness is
    // destroyed after the window has been closed.
    Window::Close();
}

}  // namespace
