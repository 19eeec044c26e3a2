// The number glyphs of the HUD and the floating numbers: white, so a blend colour tints them, with a dark
// outline that keeps them readable on both biomes. Digits share one width so counters do not jitter.
#include <string>

#include "art/Art.hpp"
#include "art/Families.hpp"
#include "art/Geometry.hpp"
#include "art/Lettering.hpp"

namespace art {

namespace {

// The HUD and the plates draw the glyphs at about half size, so they are painted at twice the size they are
// read at, outline included: 33 px centre lines make a 42 px white glyph, 54 px with its outline, which reads
// about 24 px tall on screen.
constexpr double kGlyphHeight = 33;
constexpr double kStrokeWidth = 9;
constexpr double kInkWidth = 2 * kOutline;
constexpr double kMargin = 1;
constexpr double kPad = kStrokeWidth / 2 + kInkWidth + kMargin;
constexpr int kCanvasHeight = static_cast<int>(kGlyphHeight + 2 * kPad + 0.5);
constexpr Rgba kInk = scaled(kDarkerPink, 0.7f);

int canvasWidth(char ch) {
    const double aspect = ch >= '0' && ch <= '9' ? glyphAspect('0') : glyphAspect(ch);
    return static_cast<int>(aspect * kGlyphHeight + 2 * kPad + 0.5);
}

void paintGlyph(Canvas& canvas, char ch) {
    const double left = (canvas.width() - glyphAspect(ch) * kGlyphHeight) / 2;
    const auto paths = glyphPaths(ch, {left, kPad}, kGlyphHeight);
    canvas.fill(strokes(paths, kStrokeWidth + 2 * kInkWidth), kInk);
    canvas.fill(strokes(paths, kStrokeWidth), kWhiteTone);
}

}  // namespace

void addDigitSprites(SpriteSink& sink) {
    const std::string symbols = "0123456789%+-";
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const char ch = symbols[i];
        const int w = canvasWidth(ch);
        sink.add({.name = std::string(kDigitSprites[i]),
                  .width = w,
                  .height = kCanvasHeight,
                  .xorigin = 0,
                  .yorigin = kCanvasHeight / 2.0,
                  .box = {kMargin, kMargin, w - kMargin, kCanvasHeight - kMargin},
                  .frames = 1,
                  .paint = [ch](Canvas& canvas, int) { paintGlyph(canvas, ch); }});
    }
}

}  // namespace art
