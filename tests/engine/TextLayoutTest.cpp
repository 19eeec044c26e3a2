#include <gtest/gtest.h>

#include "engine/HeadlessRenderer.hpp"

namespace {

// Every character is 10 wide and lines are 20 high, so expected widths are easy to read.
class FixedMetrics : public eng::TextMetrics {
  public:
    double advance(eng::FontId, char32_t) const override { return 10; }
    double lineHeight(eng::FontId) const override { return 20; }
};

TEST(TextLayout, BreaksAtHashesAndWrapsAtWords) {
    const FixedMetrics m;
    struct Case {
        const char* text;
        double wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", -1, {""}},
        {"one#two", -1, {"one", "two"}},
        {"a#", -1, {"a", ""}},
        {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", -1, {"aaa bbb ccc"}},
        {"longword x", 30, {"longword", "x"}},  // a word longer than the wrap keeps its own line
        {"ab cd#ef gh", 25, {"ab", "cd", "ef", "gh"}},
        {"no \\#1#fan", -1, {"no #1", "fan"}},  // an escaped hash is drawn, the next one breaks
        {"a\\b\\", -1, {"a\\b\\"}},             // a backslash before anything else stays
    };
    for (const auto& c : cases) {
        const auto layout = eng::layoutText(m, 0, c.text, -1, c.wrap);
        EXPECT_EQ(layout.lines, c.lines) << c.text;
    }
    const auto layout = eng::layoutText(m, 0, "abc#de", 30);
    EXPECT_EQ(layout.width(), 30);
    EXPECT_EQ(layout.height(), 60);
}

TEST(TextLayout, MalformedUtf8CountsOneGlyphPerBadByte) {
    const FixedMetrics m;
    EXPECT_EQ(eng::layoutText(m, 0, "\xC3\xA9").width(), 10);  // é is one glyph
    EXPECT_EQ(eng::layoutText(m, 0, "\xE2\x82").width(), 20);  // cut short: two bad bytes
    EXPECT_EQ(eng::layoutText(m, 0,
                              "\xFF"
                              "a")
                  .width(),
              20);
}

// Advances that differ by glyph and are not whole, so a measure that skipped, doubled or reordered a
// glyph would not come out equal by chance.
class UnevenMetrics : public eng::TextMetrics {
  public:
    double advance(eng::FontId font, char32_t ch) const override {
        return 3.1 + static_cast<double>(ch % 11) * 0.7 + font;
    }
    double lineHeight(eng::FontId font) const override { return 17.5 + font; }
};

// Panels measure their labels every frame through measureText; it must agree exactly with the layout the
// text is drawn from.
TEST(TextLayout, MeasureAgreesWithTheLayout) {
    const UnevenMetrics m;
    const char* texts[] = {
        "",
        "SCORE: ",
        "one#two#",
        "##",
        "a\nb",
        "line\nbreak",
        "no \\#1#fan",
        "\\\\#x",  // a backslash, then an escaped hash
        "a\\b\\",
        "end\\",
        "\xC3\xA9t\xC3\xA9",
        "\xE2\x82\\#",  // a cut sequence before an escape
        "\xC3\\#z",
        "\xFF#\xF0\x9F\x90\xB7 pig",
        "  two  spaces  ",  // the layout drops a line's leading spaces
        "a#   b c",
        "   ",
    };
    for (const char* text : texts) {
        for (eng::FontId font : {0, 2}) {
            for (double lineSep : {-1.0, 30.0}) {
                const eng::TextLayout layout = eng::layoutText(m, font, text, lineSep);
                const eng::TextExtent extent = eng::measureText(m, font, text, lineSep);
                EXPECT_EQ(extent.width, layout.width()) << text;
                EXPECT_EQ(extent.height, layout.height()) << text;
            }
        }
    }
}

}  // namespace
