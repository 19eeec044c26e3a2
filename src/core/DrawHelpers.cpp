/*
 * Draws outlined text, numbers made of sprite glyphs and stretchable panels through the current
 * runtime. Glyphs and stroke settings sit in a state kept per runtime: the setters fill it, the
 * drawing calls read it and a reset restores the defaults. Drawing and measuring numbers share one
 * symbol mapping and the same advance, so a measured width matches what is drawn with the same
 * symbols and scale.
 */
#include "core/DrawHelpers.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "art/Art.hpp"
#include "engine/Runtime.hpp"

namespace {

// What Config handed over, in the game's runtime; `looked` holds the glyphs found while it has not.
struct DrawHelperState {
    std::optional<DigitGlyphs> glyphs;
    DigitGlyphs looked;
    StrokeStyle stroke;
};

DrawHelperState& state() {
    return eng::Runtime::current().gameData<DrawHelperState>();
}

// The result refers into the runtime's state and so outlives this call, but in the lookup case the
// next call overwrites the same table.
const DigitGlyphs& glyphs() {
    DrawHelperState& s = state();
    if (s.glyphs) return *s.glyphs;
    s.looked = DigitGlyphsFromSprites(eng::Runtime::current().sprites());
    return s.looked;
}

// The glyph index of a symbol, or -1 for a character that has no glyph.
int glyphIndex(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch == '%') return 10;
    if (ch == '+') return 11;
    if (ch == '-') return 12;
    return -1;
}

// A number outside 0 to 9 has no glyph: the integer 10 gives -1, not the percent sign at index 10.
// Text must be exactly one character, so "12" as a single symbol also gives -1.
int glyphIndex(const DigitSymbol& symbol) {
    if (const int* digit = std::get_if<int>(&symbol)) return *digit >= 0 && *digit <= 9 ? *digit : -1;
    const std::string& text = std::get<std::string>(symbol);
    return text.size() == 1 ? glyphIndex(text[0]) : -1;
}

// Draws glyph n with its origin at the pen and returns how far the pen moves.
double drawGlyph(const DigitGlyphs& g, int n, double x, double y, double scale, eng::Color colour) {
    if (n < 0) return 0;
    const auto i = static_cast<std::size_t>(n);
    // A missing sprite is not drawn, yet the pen still moves by the table's width, which
    // DigitGlyphsFromSprites sets to 0 for such a glyph.
    if (g.d[i] != eng::kNoSprite)
        eng::Runtime::current().draw().sprite(g.d[i], 0, x, y, scale, scale, 0, colour, 1);
    return g.dw[i] * scale;
}

double glyphAdvance(const DigitGlyphs& g, int n, double scale) {
    return n < 0 ? 0 : g.dw[static_cast<std::size_t>(n)] * scale;
}

}  // namespace

DigitGlyphs DigitGlyphsFromSprites(const eng::SpriteTable& sprites) {
    DigitGlyphs g;
    for (std::size_t i = 0; i < g.d.size(); ++i) {
        g.d[i] = sprites.find(art::kDigitSprites[i]);
        g.dw[i] = g.d[i] == eng::kNoSprite ? 0 : sprites.info(g.d[i]).width;
    }
    return g;
}

void SetDigitGlyphs(const DigitGlyphs& g) {
    state().glyphs = g;
}

void SetStrokeStyle(const StrokeStyle& style) {
    state().stroke = style;
}

void ResetDrawHelpers() {
    state() = DrawHelperState{};
}

void draw_stroked_transformed(double x, double y, std::string_view text, double scale) {
    draw_stroked_transformed(x, y, text, scale, state().stroke.colorDarkerPink);
}

void draw_stroked_transformed(double x, double y, std::string_view text, double scale, eng::Color colour) {
    draw_text_outline_transformed(x, y, text, state().stroke.strokeWidth, colour, scale);
}

void draw_text_outline_transformed(double x, double y, std::string_view text, double radius,
                                   eng::Color outlineColour, double scale) {
    eng::Draw& draw = eng::Runtime::current().draw();
    const eng::Color textColour = draw.color();
    draw.setColor(outlineColour);
    // A fidelity below one would never finish the ring; one copy is the least that still outlines.
    const double stepDeg = 360.0 / std::max(1, state().stroke.fidelity);
    // With fidelity 4 the step is 90 degrees and the copies lie at 45, 135, 225 and 315; the next
    // angle, 405, is 45 again and ends the loop.
    for (int i = 0;; ++i) {
        const double a = 45 + i * stepDeg;
        if (a >= 405) break;
        const double rad = a * std::numbers::pi / 180;
        draw.text(x + radius * std::cos(rad), y - radius * std::sin(rad), text, scale, scale);
    }
    // The fill comes last so that it covers the offset copies; the caller's colour is also back in
    // place on return.
    draw.setColor(textColour);
    draw.text(x, y, text, scale, scale);
}

// Glyph widths 10 and 14 at scale 2 put the second glyph at x + 20 and return 48. Characters
// without a glyph add no width.
double DrawNumber(std::string_view text, double x, double y, double scale, eng::Color colour) {
    const DigitGlyphs& g = glyphs();
    double width = 0;
    for (char ch : text)
        width += drawGlyph(g, glyphIndex(ch), x + width, y, scale, colour);
    return width;
}

double DrawNumberFromArray(std::span<const DigitSymbol> symbols, double x, double y, double scale,
                           eng::Color colour) {
    const DigitGlyphs& g = glyphs();
    double width = 0;
    for (const DigitSymbol& symbol : symbols)
        width += drawGlyph(g, glyphIndex(symbol), x + width, y, scale, colour);
    return width;
}

double DrawNumberWidth(std::string_view text, double scale) {
    const DigitGlyphs& g = glyphs();
    double width = 0;
    for (char ch : text)
        width += glyphAdvance(g, glyphIndex(ch), scale);
    return width;
}

double DrawNumberWidth(std::span<const DigitSymbol> symbols, double scale) {
    const DigitGlyphs& g = glyphs();
    double width = 0;
    for (const DigitSymbol& symbol : symbols)
        width += glyphAdvance(g, glyphIndex(symbol), scale);
    return width;
}

void DrawSpriteFramed(eng::SpriteId sprite, double cx, double cy, double w, double h, double corner,
                      double cornerScale, double alpha) {
    if (sprite == eng::kNoSprite || w <= 0 || h <= 0) return;
    eng::Runtime& rt = eng::Runtime::current();
    const eng::SpriteInfo& info = rt.sprites().info(sprite);
    // Small frames shrink their corners so that two always fit.
    const double k = std::min({cornerScale, w / (2 * corner), h / (2 * corner)});
    // With corner 20, cornerScale 1 and a frame 20 wide and 100 high, k is 0.5 and c is 10: two
    // corners fill the width and the middle column shrinks to nothing.
    const double c = corner * k;
    const double sourceMidW = info.width - 2 * corner, sourceMidH = info.height - 2 * corner;
    // The sprite must be larger than two corners both ways, or the divisions below would be by
    // zero or give negative scales.
    if (sourceMidW <= 0 || sourceMidH <= 0) return;
    const double xs[3] = {cx - w / 2, cx - w / 2 + c, cx + w / 2 - c};
    const double ys[3] = {cy - h / 2, cy - h / 2 + c, cy + h / 2 - c};
    const double sourceX[3] = {0, corner, info.width - corner};
    const double sourceY[3] = {0, corner, info.height - corner};
    const double sourceW[3] = {corner, sourceMidW, corner};
    const double sourceH[3] = {corner, sourceMidH, corner};
    // A sprite 60 wide with corner 20 has a middle of 20, so a frame 100 wide at k = 1 stretches
    // it by (100 - 40) / 20 = 3.
    const double scaleX[3] = {k, (w - 2 * c) / sourceMidW, k};
    const double scaleY[3] = {k, (h - 2 * c) / sourceMidH, k};
    eng::Renderer& renderer = rt.renderer();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            renderer.drawSpritePart(
                sprite, 0,
                {sourceX[col], sourceY[row], sourceX[col] + sourceW[col], sourceY[row] + sourceH[row]},
                xs[col], ys[row], scaleX[col], scaleY[row], eng::kWhite, alpha);
}

double MenuScale() {
    eng::Runtime& rt = eng::Runtime::current();
    // An overlay 2720 wide over a view 1360 wide gives 2; a view without width gives 1, which
    // avoids dividing by zero.
    return rt.view().w > 0 ? rt.overlayWidth() / rt.view().w : 1;
}
