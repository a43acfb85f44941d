// The interface recorded while the scene is still being drawn and replayed
// afterwards: nothing reaches the screen before the replay, and the replay
// gives the pixels of drawing the same quads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "support/TestWindow.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

class RecordedInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TR_OPEN_TEST_WINDOW(kW, kH);
        Bitmap checks(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                checks.Set(x, y, (x + y) % 2 ? Rgba{250, 200, 30, 255} : Rgba{30, 60, 240, 160});
        picture = std::make_shared<Texture>("checks", std::move(checks), false);
    }
    void TearDown() override {
        picture.reset();
        Window::Close();
    }
    void Clear() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kW, kH);
        glClearColor(0.1f, 0.5f, 0.3f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Overlapping quads of every kind: plain, a picture, a line with its
    // outline (blended beforehand), a see-through panel over them all, in
    // two batches of drawing as the labels and the interface make them.
    void DrawQuads() {
        Draw2D::Begin(kW, kH);
        Draw2D::Rect(10.f, 10.f, 120.f, 80.f, {0.9f, 0.1f, 0.1f, 1.f});
        Draw2D::Sprite(60.f, 40.f, 96.f, 96.f, picture.get(), {1.f, 1.f, 1.f, 0.8f});
        Draw2D::End();
        Draw2D::Begin(kW, kH);
        TextRenderer::DrawWithEffect("Lap", 150.f, 30.f, 40.f, {1.f, 1.f, 1.f, 1.f}, {0.f, 0.f, 0.f, 0.75f}, 2.f, true);
        Draw2D::Rect(100.f, 60.f, 200.f, 100.f, {0.f, 0.f, 0.2f, 0.5f});
        Draw2D::End();
    }
    std::shared_ptr<Texture> picture;
};

TEST_F(RecordedInterfaceTest, NothingShowsUntilTheReplayWhichMatchesDrawingAtOnce) {
    Clear();
    const Rgba back = Renderer::ReadPixels(kW, kH).At(0, 0);
    DrawQuads();
    const Bitmap direct = Renderer::ReadPixels(kW, kH);

    Clear();
    Draw2D::BeginRecording();
    ASSERT_TRUE(Draw2D::recording());
    DrawQuads();
    const Bitmap before = Renderer::ReadPixels(kW, kH);
    Draw2D::Replay();
    EXPECT_FALSE(Draw2D::recording());
    const Bitmap replayed = Renderer::ReadPixels(kW, kH);

    int untouched = 0, worst = 0, changed = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba b = before.At(x, y), d = direct.At(x, y), r = replayed.At(x, y);
            if (b.r == back.r && b.g == back.g && b.b == back.b) ++untouched;
            if (d.r != back.r || d.g != back.g || d.b != back.b) ++changed;
            worst = std::max({worst, std::abs(d.r - r.r), std::abs(d.g - r.g), std::abs(d.b - r.b)});
        }
    EXPECT_EQ(untouched, kW * kH) << "recording draws nothing";
    EXPECT_GT(changed, kW * kH / 4) << "the quads cover a good part of the screen";
    EXPECT_EQ(worst, 0) << "the replay has the pixels of drawing at once";
}

}  // namespace
