#pragma once
// A fixture for tests that look at what the player sees: a real window on a
// display (a private Xvfb when none is set), UI drawing on, the screen size
// the UI lays out for, and helpers that draw a frame and read pixels by
// object path. Tests that use it link tr_engine_render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DesktopShell.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "support/XvfbDisplay.h"

namespace testing_support {

template <int W, int H>
class PictureTest : public ::testing::Test {
protected:
    static constexpr int kW = W, kH = H;

    void SetUp() override {
        std::string why;
        if (!EnsureDisplay(why)) GTEST_SKIP() << why;
        engine::WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.vsync = false;
        ASSERT_TRUE(engine::Window::Open(o));
        engine::UiRenderer::Install();
        engine::Device::SetScreenSize(kW, kH);
    }
    void TearDown() override {
        engine::UiRenderer::Uninstall();
        engine::Window::Close();
        engine::Device::SetScreenSize(1280, 720);
    }
    // Draws one frame and reads it back (rows from the top); with
    // TR_KEEP_SHOTS=DIR the picture is also kept as DIR/shot.
    engine::Bitmap Draw(const char* shot) {
        engine::DesktopShell::CaptureNextFrame();
        engine::DesktopShell::DrawNow();
        if (const char* keep = std::getenv("TR_KEEP_SHOTS"); keep && *keep)
            engine::DesktopShell::Screenshot(std::string(keep) + "/" + shot);
        return engine::Renderer::ReadPixels(kW, kH);
    }
    static engine::UiRect RectOf(const char* path) {
        engine::GameObject* g = engine::GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? engine::RectTransform::Of(g)->screenRect() : engine::UiRect{};
    }
    // The colour at the centre of an object's rectangle.
    static engine::Rgba CentreOf(const engine::Bitmap& img, const char* path) {
        const engine::Vector2 c = RectOf(path).center();
        return img.At(static_cast<int>(c.x), kH - 1 - static_cast<int>(c.y));
    }
    // Pixels of the 120 x 80 box around the object's centre for which `test` holds.
    template <class F>
    static int CountIn(const engine::Bitmap& img, const char* path, F&& test) {
        const engine::UiRect r = RectOf(path);
        int n = 0;
        for (int y = static_cast<int>(r.center().y - 40); y < static_cast<int>(r.center().y + 40); ++y)
            for (int x = static_cast<int>(r.center().x - 60); x < static_cast<int>(r.center().x + 60); ++x)
                if (x >= 0 && x < kW && y >= 0 && y < kH && test(img.At(x, kH - 1 - y))) ++n;
        return n;
    }
};

}  // namespace testing_support
