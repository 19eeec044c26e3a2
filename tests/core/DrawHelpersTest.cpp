/*
 * Checks outlined text and digit-glyph numbers by recording the draw calls that reach the headless
 * renderer and comparing their order, place, colour and scale. The fixture registers thirteen
 * sprites of different widths, builds the glyph table from them and sets a caller's colour, which
 * outlined text must use for its top copy and leave in place afterwards. The table outlives a
 * single test, so each test ends by resetting the helpers. A test that makes two separate drawings
 * clears the recorded calls in between, because they pile up.
 */
#include "core/DrawHelpers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/Art.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr eng::Color kCallerColour = eng::makeColor(10, 20, 30);

class DrawHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Glyph n is 10 + n pixels wide, so a wrong index shows in the width.
        for (std::size_t i = 0; i < art::kDigitSprites.size(); ++i) {
            glyph[i] = rt.sprites().add({.name = std::string(art::kDigitSprites[i]),
                                         .width = 10 + static_cast<int>(i),
                                         .height = 30});
        }
        // The table is looked up in the sprite store, so the sprites have to be added first.
        SetDigitGlyphs(DigitGlyphsFromSprites(rt.sprites()));
        renderer().setRecording(true);
        rt.draw().setColor(kCallerColour);
    }
    // The glyph ids belong to this test's sprite store, which goes away with the world. Without
    // the reset the next test could draw with stale ids.
    void TearDown() override { ResetDrawHelpers(); }
    // The cast is to a reference, so a renderer of another type throws instead of giving null.
    eng::HeadlessRenderer& renderer() { return dynamic_cast<eng::HeadlessRenderer&>(rt.renderer()); }
    const std::vector<eng::DrawCall>& calls() { return renderer().calls(); }

    TestWorld world{TestWorld::Options{.boot = false}};
    // Refers into the world declared above it; members are built in that order, so the two must
    // not be swapped.
    eng::Runtime& rt = world.rt();
    // Indices 0 to 9 are the digits, 10 is the percent sign, 11 plus and 12 minus, which makes
    // their widths 20, 21 and 22.
    std::array<eng::SpriteId, 13> glyph{};
};

// Expects four outline copies on the diagonals, then the text itself. The text comes last so that
// it lies on top of its outline.
void expectOutline(const std::vector<eng::DrawCall>& calls, double x, double y, double radius,
                   eng::Color outline, double scale) {
    ASSERT_EQ(calls.size(), 5u);
    // A radius of 4 puts each copy about 2.83 pixels away on both axes. Screen y grows downwards,
    // so 45 degrees has a negative y offset.
    const double r = radius * std::sqrt(0.5);
    const double offsets[4][2] = {{r, -r}, {-r, -r}, {-r, r}, {r, r}};  // 45, 135, 225, 315 degrees
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].kind, eng::DrawCall::Kind::Text);
        EXPECT_NEAR(calls[i].x, x + offsets[i][0], 1e-9) << i;
        EXPECT_NEAR(calls[i].y, y + offsets[i][1], 1e-9) << i;
        EXPECT_EQ(calls[i].color, outline) << i;
        EXPECT_DOUBLE_EQ(calls[i].xscale, scale);
        EXPECT_DOUBLE_EQ(calls[i].yscale, scale);
        EXPECT_DOUBLE_EQ(calls[i].angle, 0);
    }
    EXPECT_DOUBLE_EQ(calls[4].x, x);
    EXPECT_DOUBLE_EQ(calls[4].y, y);
    EXPECT_EQ(calls[4].color, kCallerColour);
    EXPECT_EQ(calls[4].text, calls[0].text);
}

TEST_F(DrawHelpersTest, StrokedTextOutlinesInDarkerPinkByDefault) {
    draw_stroked_transformed(100, 50, "HI#THERE", 2);
    expectOutline(calls(), 100, 50, 4, eng::makeColor(145, 111, 138), 2);
    EXPECT_EQ(calls()[4].text, "HI#THERE");
    EXPECT_EQ(rt.draw().color(), kCallerColour);
}

TEST_F(DrawHelpersTest, StrokedTextTakesAGivenOutlineColour) {
    const eng::Color red = eng::makeColor(255, 0, 0);
    draw_stroked_transformed(0, 0, "A", 0.5, red);
    // The offset radius is not scaled with the text.
    expectOutline(calls(), 0, 0, 4, red, 0.5);
    EXPECT_EQ(rt.draw().color(), kCallerColour);
}

TEST_F(DrawHelpersTest, OutlineFollowsTheStrokeStyle) {
    // Eight directions give a copy every 45 degrees, and with the text on top that is nine calls.
    // The radius of 3 passed in the call decides the distance, not the style's width of 2.
    SetStrokeStyle(StrokeStyle{.strokeWidth = 2, .fidelity = 8});
    draw_text_outline_transformed(0, 0, "A", 3, eng::kBlack, 1);
    EXPECT_EQ(calls().size(), 9u);
    EXPECT_NEAR(calls()[1].x, 0, 1e-9);  // 90 degrees
    EXPECT_NEAR(calls()[1].y, -3, 1e-9);
    SetStrokeStyle(StrokeStyle{.fidelity = 0});
    renderer().clearCalls();
    draw_text_outline_transformed(0, 0, "A", 3, eng::kBlack, 1);
    // A fidelity of 0 still leaves one outline copy under the text.
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(DrawHelpersTest, DrawNumberDrawsGlyphsLeftToRightAndReturnsTheWidth) {
    const eng::Color tint = eng::makeColor(1, 2, 3);
    const double width = DrawNumber("+25", 10, 20, 0.5, tint);
    // Plus, 2 and 5 are 21, 12 and 15 pixels wide, 48 together and 24 at half scale. The glyphs
    // therefore start at x 10, 20.5 and 26.5.
    const double expected = (21 + 12 + 15) * 0.5;
    EXPECT_DOUBLE_EQ(width, expected);
    EXPECT_DOUBLE_EQ(DrawNumberWidth("+25", 0.5), expected);
    ASSERT_EQ(calls().size(), 3u);
    const eng::SpriteId expectedGlyphs[3] = {glyph[11], glyph[2], glyph[5]};
    const double expectedX[3] = {10, 10 + 21 * 0.5, 10 + 33 * 0.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls()[i].sprite, expectedGlyphs[i]);
        EXPECT_DOUBLE_EQ(calls()[i].x, expectedX[i]);
        EXPECT_DOUBLE_EQ(calls()[i].y, 20);
        EXPECT_DOUBLE_EQ(calls()[i].xscale, 0.5);
        EXPECT_DOUBLE_EQ(calls()[i].angle, 0);
        EXPECT_EQ(calls()[i].color, tint);
        EXPECT_DOUBLE_EQ(calls()[i].alpha, 1);
    }
}

TEST_F(DrawHelpersTest, EmptyNumberDrawsNothing) {
    EXPECT_DOUBLE_EQ(DrawNumber("", 0, 0, 1, eng::kWhite), 0);
    EXPECT_DOUBLE_EQ(DrawNumberWidth("", 1), 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(DrawHelpersTest, DrawNumberFromArrayTakesNumbersAndSigns) {
    const std::vector<DigitSymbol> symbols{7, std::string("%"), std::string("-"), std::string("3")};
    const double width = DrawNumberFromArray(symbols, 0, 0, 1, eng::kWhite);
    EXPECT_DOUBLE_EQ(width, 17 + 20 + 22 + 13);
    ASSERT_EQ(calls().size(), 4u);
    EXPECT_EQ(calls()[1].sprite, glyph[10]);
    EXPECT_EQ(calls()[2].sprite, glyph[12]);
}

TEST_F(DrawHelpersTest, UnsetGlyphsAreLookedUpInTheSprites) {
    ResetDrawHelpers();
    // No table is set after the reset, yet the widths of minus and 1 are found: 33 pixels, doubled
    // to 66.
    EXPECT_DOUBLE_EQ(DrawNumberWidth("-1", 2), (22 + 11) * 2);
}

TEST_F(DrawHelpersTest, MissingGlyphsDrawNothingAndTakeNoWidth) {
    TestWorld empty{TestWorld::Options{.boot = false}};
    // This world was given no glyph sprites, so both characters are skipped and add nothing to the
    // width.
    SetDigitGlyphs(DigitGlyphsFromSprites(empty.rt().sprites()));
    EXPECT_DOUBLE_EQ(DrawNumber("12", 0, 0, 1, eng::kWhite), 0);
    EXPECT_TRUE(calls().empty());
}

}  // namespace
