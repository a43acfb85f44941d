// Text in every language comes out with the widths its fonts give, not as
// boxes, and mixed strings fall back per run.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Checks how strings are split into runs per font, measured, rendered and cached, taking SDL_ttf's
// own answers as the reference where a font can be asked directly. The fixture's helpers open the
// font file TextRenderer chose, so an expected width does not come from the code under test.
// TextRenderer and the interface's measurer are static state, so the tests that change them put
// them back at the end.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TextRenderer::Init()) GTEST_SKIP() << "no fonts installed";
    }
    // Width of a string in one font file, as the font itself gives it.
    static int FontWidth(TextRenderer::Face face, const std::string& s, int size, int index) {
        TTF_Font* f = TTF_OpenFontIndex(TextRenderer::FontFile(face).c_str(), size, index);
        EXPECT_NE(f, nullptr);
        // A non-void function cannot use ASSERT, hence the plain return; -1 matches no real width,
        // so the caller's comparison fails too.
        if (!f) return -1;
        // The script has to be set before sizing because it steers shaping, and with it the width.
        TTF_SetFontScriptName(f, face == TextRenderer::Face::Devanagari ? "Deva" : "Hani");
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        TTF_CloseFont(f);
        return w;
    }
    static bool LatinHas(uint32_t cp) {
        TTF_Font* f = TTF_OpenFont(TextRenderer::FontFile(TextRenderer::Face::Latin).c_str(), 20);
        const bool has = f && TTF_GlyphIsProvided32(f, cp);
        if (f) TTF_CloseFont(f);
        return has;
    }
};

// firstCodepoint is the first character of text, such as U+0938 for the Hindi sample, and is
// looked up in the Latin font to show that another font is needed.
struct Sample {
    const char* text;
    TextRenderer::Face face;
    uint32_t firstCodepoint;
};

TEST_F(TextTest, HindiAndJapaneseUseTheirOwnFontsWidths) {
    const Sample samples[] = {
        {"स्तर चुनें", TextRenderer::Face::Devanagari, 0x0938},
        {"レベルを選択", TextRenderer::Face::JapaneseCjk, 0x30EC},
        {"选择关卡", TextRenderer::Face::ChineseCjk, 0x9009},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.text);
        const auto runs = TextRenderer::Itemize(s.text);
        // The space inside the Hindi sample must not start a Latin run of its own.
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].face, s.face);
        EXPECT_EQ(TextRenderer::MissingGlyphs(s.text), 0);
        EXPECT_FALSE(LatinHas(s.firstCodepoint)) << "the Latin font alone would draw boxes";
        const TextSize sz = TextRenderer::Measure(s.text, 32.f);
        // The index picks one font inside a collection file, so the reference must use the same
        // index as well as the same size.
        const int expected = FontWidth(s.face, s.text, 32, TextRenderer::FontIndex(s.face));
        EXPECT_EQ(sz.width, expected);
        EXPECT_GT(sz.height, 30);
    }
}

TEST_F(TextTest, DevanagariIsShapedNotLaidOutLetterByLetter) {
    // The conjunct "स्त" (sa + virama + ta) shapes narrower than its three
    // letters side by side.
    const int shaped = TextRenderer::Measure("स्त", 40.f).width;
    // Measuring each code point in its own call keeps the shaper from joining them.
    const int apart = TextRenderer::Measure("स", 40.f).width + TextRenderer::Measure("्", 40.f).width +
                      TextRenderer::Measure("त", 40.f).width;
    EXPECT_LT(shaped, apart);
}

TEST_F(TextTest, MixedStringsSplitIntoRunsPerFont) {
    // Spaces and digits stay with the run before them, so the second "3" is drawn in the
    // Devanagari font. Sending it back to Latin would give four runs instead of three.
    const auto runs = TextRenderer::Itemize("Level 3 स्तर 3 レベル");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].face, TextRenderer::Face::Latin);
    EXPECT_EQ(runs[0].text, "Level 3 ");
    EXPECT_EQ(runs[1].face, TextRenderer::Face::Devanagari);
    EXPECT_EQ(runs[1].text, "स्तर 3 ");
    EXPECT_EQ(runs[2].face, TextRenderer::Face::JapaneseCjk);
    EXPECT_EQ(TextRenderer::MissingGlyphs("Level 3 स्तर 3 レベル"), 0);
    const int whole = TextRenderer::Measure("Level 3 स्तर 3 レベル", 24.f).width;
    int parts = 0;
    for (const auto& r : runs) parts += TextRenderer::Measure(r.text, 24.f).width;
    // The width of a mixed line is the plain sum of its runs, with nothing added or lost where the
    // font changes.
    EXPECT_EQ(whole, parts);
}

TEST_F(TextTest, RenderedLinesHaveInkAndTheMeasuredSize) {
    const TexturePtr t = TextRenderer::Render("Ganhou! 勝利 जीत", 28.f);
    ASSERT_NE(t, nullptr);
    const TextSize sz = TextRenderer::Measure("Ganhou! 勝利 जीत", 28.f);
    EXPECT_EQ(t->width(), sz.width);
    EXPECT_EQ(t->height(), sz.height);
    int ink = 0;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) ink += t->image().At(x, y).a > 128;
    // More than a twentieth of the area must be mostly opaque: a 200 by 40 texture would need over
    // 400 such pixels. A blank texture of the right size therefore fails.
    EXPECT_GT(ink, sz.width * sz.height / 20);
    // The same text and size must return the very same texture object, not an equal copy.
    EXPECT_EQ(TextRenderer::Render("Ganhou! 勝利 जीत", 28.f), t) << "cached";
}

TEST_F(TextTest, TheUiMeasuresWithRealGlyphWidths) {
    TextRenderer::InstallUiMeasurer();
    Text label;
    label.fontSize = 20.f;
    EXPECT_FLOAT_EQ(label.MeasureLine("iiii"), static_cast<float>(TextRenderer::Measure("iiii", 20.f).width));
    EXPECT_LT(label.MeasureLine("iiii"), label.MeasureLine("WWWW"));
    // The measurer is shared by all Text objects, so it is cleared for the tests that follow.
    Text::SetMeasurer({});
}

// An empty string has no texture at all, so callers of Render must expect null. In the broken
// string, E0 opens a three-byte sequence whose last byte is absent.
TEST_F(TextTest, EmptyAndBrokenStrings) {
    EXPECT_EQ(TextRenderer::Measure("", 20.f).width, 0);
    EXPECT_EQ(TextRenderer::Render("", 20.f), nullptr);
    // A cut-off UTF-8 sequence does not crash and still measures the rest.
    EXPECT_GT(TextRenderer::Measure(std::string("ab\xE0\xA4", 4), 20.f).width, 0);
}

}  // namespace

namespace {

// Works without the fixture because it needs its own start-up: the override must be in place
// before Init, and an earlier test may have left the renderer running.
TEST(TextFallbackTest, AMissingFontLogsOneLineAndTheNearestFontStandsIn) {
    TextRenderer::Shutdown();
    TextRenderer::OverrideFamily(TextRenderer::Face::Devanagari, "No Such Font Family");
    {
        // The capture starts before Init and is read after both measurements, so a message
        // repeated on use would be counted too.
        Log::Capture cap;
        ASSERT_TRUE(TextRenderer::Init());
        EXPECT_FALSE(TextRenderer::FontFile(TextRenderer::Face::Devanagari).empty()) << "a stand-in font";
        EXPECT_GT(TextRenderer::Measure("स्तर चुनें", 24.f).width, 0);
        EXPECT_GT(TextRenderer::Measure("Level", 24.f).width, 0);
        int lines = 0;
        for (const std::string& l : cap.Lines()) lines += l.find("No Such Font Family") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
    TextRenderer::Shutdown();
    TextRenderer::OverrideFamily(TextRenderer::Face::Devanagari, "");
    ASSERT_TRUE(TextRenderer::Init());
    EXPECT_EQ(TextRenderer::MissingGlyphs("स्तर चुनें"), 0);
}

}  // namespace
