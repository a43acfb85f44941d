// A line with its outline or shadow drawn as one picture blended beforehand
// gives the pixels of the nine (or two) copies laid one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "support/TestWindow.h"

using namespace engine;

namespace {

// Draws one line of text twice in a single frame over a blue ground, on the left as separate
// offset copies with the line on top, on the right through one DrawWithEffect call, and compares
// the two halves pixel by pixel. The parameter of each case sets the offset pattern, the distance
// and both colours, and the fixture opens a window for it and skips it where no font is found.
constexpr int kW = 640, kH = 200;

struct EffectCase {
    const char* name;
    bool outline;
    float distance;
    Vector4 color, effect;
};

class LayeredTextTest : public ::testing::TestWithParam<EffectCase> {
protected:
    void SetUp() override {
        TR_OPEN_TEST_WINDOW(kW, kH);
        if (!TextRenderer::Init()) GTEST_SKIP() << "no fonts installed";
    }
    void TearDown() override { Window::Close(); }
};

TEST_P(LayeredTextTest, OnePictureMatchesTheCopiesLaidOneByOne) {
    const EffectCase& c = GetParam();
    const std::string line = "Marco Wq";
    const float px = 30.f, ax = 20.f, bx = 330.f, y = 60.f;
    // An outline needs eight copies around the line and a shadow one, down and to the right; the
    // line itself makes nine or two. With distance 2 the outline copies lie at -2, 0 and 2 on both
    // axes, without (0, 0).
    const auto offsets = [&] {
        const float d = c.distance;
        if (!c.outline) return std::vector<Vector2>{{d, d}};
        return std::vector<Vector2>{{-d, -d}, {0.f, -d}, {d, -d}, {-d, 0.f}, {d, 0.f}, {-d, d}, {0.f, d}, {d, d}};
    }();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kW, kH);
    Draw2D::Begin(kW, kH);
    Draw2D::Rect(0.f, 0.f, kW, kH, {0.2f, 0.45f, 0.7f, 1.f});
    // Left: the copies one by one; right: the line with its effect.
    for (const Vector2 o : offsets) TextRenderer::Draw(line, ax + o.x, y + o.y, px, c.effect);
    TextRenderer::Draw(line, ax, y, px, c.color);
    TextRenderer::DrawWithEffect(line, bx, y, px, c.color, c.effect, c.distance, c.outline);
    Draw2D::End();
    const Bitmap img = Renderer::ReadPixels(kW, kH);
    int worst = 0, edge = 0, letters = 0;
    for (int yy = 0; yy < kH; ++yy)
        for (int xx = 0; xx < 300; ++xx) {
            // The halves are bx - ax = 310 pixels apart, so column 20 is compared with column 330,
            // and the last column, 299, with 609.
            const Rgba a = img.At(xx, yy), b = img.At(xx + static_cast<int>(bx - ax), yy);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (a.b < 150 && a.r < 60) ++edge;  // the dark effect over the blue
            if (a.r > 150) ++letters;            // the pale letters
        }
    EXPECT_LE(worst, 2) << "colour steps between the two ways";
    // Two halves without text would match as well, so both kinds of pixel must be present.
    EXPECT_GT(edge, 100);
    EXPECT_GT(letters, 100);
}

INSTANTIATE_TEST_SUITE_P(Effects, LayeredTextTest,
                         ::testing::Values(EffectCase{"Outline", true, 2.f, {1.f, 1.f, 1.f, 1.f}, {0.f, 0.f, 0.f, 0.75f}},
                                           EffectCase{"OutlineFading", true, 1.f, {1.f, 0.95f, 0.8f, 0.6f}, {0.05f, 0.f, 0.1f, 0.45f}},
                                           EffectCase{"Shadow", false, 3.f, {1.f, 1.f, 1.f, 1.f}, {0.f, 0.f, 0.f, 0.9f}}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
