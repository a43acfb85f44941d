// Lines with figures drawn glyph by glyph from the glyph atlas look exactly
// like the same lines drawn as one picture, and changing lines (a race
// clock) leave no picture per frame behind them; words keep their pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "support/TestWindow.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 240;

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        TR_OPEN_TEST_WINDOW(kW, kH);
        if (!TextRenderer::Init()) GTEST_SKIP() << "no fonts installed";
    }
    void TearDown() override { Window::Close(); }

    static void Clear() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kW, kH);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

struct Line {
    const char* text;
    float size;
    int pictures;  // line pictures drawing it adds: 0 all from the atlas, 1 a label's or the whole line's, -1 either
};

TEST_F(GlyphAtlasTest, NewLinesHaveTheSamePixelsAsWholeLinePictures) {
    const Line lines[] = {
        {"00:09:18", 28.f, 0},       {"110KMH", 40.f, 0},           {"123 km/h", 40.f, 0},
        {"Pos 1/5", 36.f, 0},        {"Lap 2/3", 36.f, 0},          {"Best 01:02:03", 22.f, 0},
        {"+1000", 30.f, 0},          {"Current 00:09:18", 22.f, 1}, {"Total 01:47:85", 21.f, 1},
        {"WRONG WAY", 48.f, 1},      {"Best --:--:--", 22.f, 1},    {"jumpy (Wavy) fox 7", 26.f, -1},
        {"office 2", 26.f, 1},       {"स्तर 3", 28.f, 1},
    };
    const Vector4 tint(1.f, 0.9f, 0.3f, 1.f);
    for (const Line& l : lines) {
        SCOPED_TRACE(l.text);
        Clear();
        const size_t before = TextRenderer::cacheSize();
        Draw2D::Begin(kW, kH);
        TextRenderer::Draw(l.text, 10.f, 120.f, l.size, tint);
        Draw2D::End();
        const int added = static_cast<int>(TextRenderer::cacheSize() - before);
        if (l.pictures >= 0) {
            EXPECT_EQ(added, l.pictures);
        }
        // The same line as one picture, drawn above it.
        const TexturePtr whole = TextRenderer::Render(l.text, l.size);
        ASSERT_NE(whole, nullptr);
        Draw2D::Begin(kW, kH);
        Draw2D::Sprite(10.f, 10.f, static_cast<float>(whole->width()), static_cast<float>(whole->height()), whole.get(),
                       tint);
        Draw2D::End();
        const Bitmap img = Renderer::ReadPixels(kW, kH);
        int differing = 0, ink = 0;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba a = img.At(x, y), b = img.At(x, y + 110);
                if (a.r > 40) ++ink;
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
            }
        EXPECT_GT(ink, 20) << "the line has ink";
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(GlyphAtlasTest, AChangingClockAddsNoLinePictures) {
    Draw2D::Begin(kW, kH);
    TextRenderer::Draw("00:00:00", 10.f, 10.f, 28.f, Vector4(1.f));
    Draw2D::End();
    const size_t lines = TextRenderer::cacheSize();
    const size_t glyphs = GlyphAtlas::glyphCount();
    for (int frame = 1; frame < 200; ++frame) {
        const std::string clock = "00:0" + std::to_string(frame / 60) + ":" + std::to_string(10 + frame % 50);
        Clear();
        Draw2D::Begin(kW, kH);
        TextRenderer::Draw(clock, 10.f, 10.f, 28.f, Vector4(1.f));
        Draw2D::End();
    }
    EXPECT_EQ(TextRenderer::cacheSize(), lines);
    EXPECT_LE(GlyphAtlas::glyphCount(), glyphs + 10) << "only the digits not met before were added";
    // Text the atlas cannot draw (Devanagari) still gets its own picture.
    Draw2D::Begin(kW, kH);
    TextRenderer::Draw("स्तर 3", 10.f, 60.f, 28.f, Vector4(1.f));
    Draw2D::End();
    EXPECT_EQ(TextRenderer::cacheSize(), lines + 1);
}

}  // namespace
