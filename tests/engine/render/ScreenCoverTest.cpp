// What an interface hides is not drawn, and the 3D scene can be drawn at a
// lower resolution under an interface that stays sharp.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/SceneHarness.h"
#include "support/TestWindow.h"

using namespace engine;

namespace {

// Checks which parts of a frame are drawn when interface layers cover the scene, and that the
// interface stays sharp when the scene's resolution drops. The fixture opens a window and builds a
// 3D scene plus a canvas with one label; the tests add images to that canvas, call Draw and judge
// the pixels and the renderers' counters. Renderer, UiRenderer, Window and Device are reached
// through static calls, so TearDown has to put back what a test changed.
constexpr int kW = 640, kH = 360;

class ScreenCoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        TR_OPEN_TEST_WINDOW(kW, kH);
        UiRenderer::Install();
        Device::SetScreenSize(kW, kH);
        harness.Build([&] {
            GameObject* cam = harness.Create("Main Camera");
            cam->transform().SetPosition({0.f, 5.f, -16.f});
            cam->transform().LookAt({0.f, 1.f, 10.f});
            cam->AddComponent<Camera>();
            harness.Create("Sun")->AddComponent<Light>();
            harness.Create("Water")->AddComponent<WaterSurface>();
            canvas = harness.Create("Canvas");
            Canvas* c = canvas->AddComponent<Canvas>();
            c->scaleMode = CanvasScaleMode::ConstantPixelSize;  // canvas units are pixels
            GameObject* label = harness.Create("Label", canvas);
            RectTransform::Of(label)->Place({0.5f, 0.5f}, {0.f, 0.f}, {300.f, 60.f});
            label->AddComponent<Text>()->SetText("UNDER");
        });
    }
    // The harness is a member, so the scene is still alive while this runs and is destroyed only
    // afterwards. The scene scale is reset because the half-resolution test leaves it at 0.5.
    void TearDown() override {
        Renderer::SetSceneScale(0.f);
        UiRenderer::Uninstall();
        Window::Close();
        Device::SetScreenSize(1280, 720);
    }
    // A layer over the whole screen (the last one added lies on top).
    engine::Image* Layer(const char* sprite, Color color) {
        engine::Image* img = nullptr;
        harness.Build([&] {
            GameObject* g = harness.Create("Layer", canvas);
            RectTransform::Of(g)->Stretch();
            img = g->AddComponent<engine::Image>();
            img->sprite = sprite;
            img->color = color;
        });
        return img;
    }
    // The step comes first so that the world runs once with what was just added. The capture
    // request must precede DrawNow because it applies to the frame drawn next.
    Bitmap Draw() {
        harness.Step();
        DesktopShell::CaptureNextFrame();
        DesktopShell::DrawNow();
        return Renderer::ReadPixels(kW, kH);
    }

    testing_support::SceneHarness harness;
    GameObject* canvas = nullptr;
};

TEST_F(ScreenCoverTest, OnlyWhatShowsThroughTheLayersAboveIsDrawn) {
    struct Case {
        const char* name;
        const char* sprite;
        float alphas[2];  // one or two whole-screen layers (0: none)
        bool hidden;      // the scene and the label under the layers are left out
    };
    const Case cases[] = {
        {"nothing over the scene", "white", {0.f, 0.f}, false},
        {"an opaque layer", "white", {1.f, 0.f}, true},
        {"a dimming layer", "white", {0.6f, 0.f}, false},
        {"two layers letting through less than half a colour step", "white", {0.97f, 0.97f}, true},
        {"two layers letting a little through", "white", {0.9f, 0.9f}, false},
        {"an opaque panel with see-through corners", "panel", {1.f, 0.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> layers;
        // A zero alpha adds no layer, so the first case expects one drawn item, the label.
        for (float a : c.alphas)
            if (a > 0.f) layers.push_back(Layer(c.sprite, Color(0.9f, 0.2f, 0.1f, a))->gameObject());
        const Bitmap img = Draw();
        EXPECT_EQ(Renderer::stats().sceneSkipped, c.hidden);
        EXPECT_EQ(UiRenderer::lastDrawnItems(), static_cast<int>(layers.size()) + (c.hidden ? 0 : 1));
        // With the scene skipped, the layers alone must fill the middle: red is about 0.9 * 255 =
        // 230 and blue about 0.1 * 255 = 26.
        if (c.hidden) {
            const Rgba mid = img.At(kW / 2, kH / 2);
            EXPECT_GT(mid.r, 200) << "the layer's own colour";
            EXPECT_LT(mid.b, 60);
        }
        // The cases share one canvas, so these layers must be gone before the next case counts its
        // items.
        for (GameObject* g : layers) harness.world().Destroy(g);
        harness.Step();
    }
}

TEST_F(ScreenCoverTest, TheSceneAtHalfResolutionUnderASharpInterface) {
    harness.Build([&] {
        GameObject* bar = harness.Create("Bar", canvas);
        // Anchored to the top left, the bar covers column 101 in the top 20 rows. Drawn at half
        // resolution it would share a scene pixel with column 100, which the checks below would
        // see as a brightened neighbour.
        RectTransform::Of(bar)->Place({0.f, 1.f}, {101.f, -10.f}, {1.f, 20.f}, {0.f, 0.5f});  // one pixel wide
        bar->AddComponent<engine::Image>()->sprite = "white";
    });
    for (float scale : {1.f, 0.5f}) {
        SCOPED_TRACE(scale);
        Renderer::SetSceneScale(scale);
        const Bitmap img = Draw();
        EXPECT_FLOAT_EQ(Renderer::stats().sceneScale, scale);
        const Rgba water = img.At(kW / 4, kH - 20), sky = img.At(kW / 4, 40);
        EXPECT_GT(water.b, water.r + 40) << "the sea";
        EXPECT_GT(sky.b, sky.r + 40) << "the sky";
        // The one-pixel bar keeps its exact column whatever the scene's resolution.
        const int row = 10;
        EXPECT_GT(img.At(101, row).g, 240);
        EXPECT_LT(img.At(100, row).g, 240);
        EXPECT_LT(img.At(102, row).g, 240);
    }
}

}  // namespace
