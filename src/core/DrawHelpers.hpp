#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Palette.hpp"
#include "engine/Color.hpp"
#include "engine/Sprites.hpp"

namespace eng {
class SpriteTable;
}

// The number glyphs: d[n] is the sprite of digit n (0-9), 10 "%", 11 "+", 12 "-"; dw[n] its width at scale 1.
struct DigitGlyphs {
    std::array<eng::SpriteId, 13> d{};
    std::array<double, 13> dw{};
};

// How stroked text is outlined: the offset radius, the number of copies and the default outline colour.
struct StrokeStyle {
    double strokeWidth = 4;
    int fidelity = 4;
    eng::Color colorDarkerPink = kPaletteDarkerPink;
};

// The glyphs named by the art library, widths measured from the sprite table (missing ones draw nothing).
DigitGlyphs DigitGlyphsFromSprites(const eng::SpriteTable& sprites);
// Config hands over its glyph table and stroke settings here. Until it does, the glyphs are looked up in
// the current runtime's sprites on every call and the stroke style has its defaults.
void SetDigitGlyphs(const DigitGlyphs& glyphs);
void SetStrokeStyle(const StrokeStyle& style);
// Back to looking the glyphs up and to the default stroke style (a new game, or the end of a test).
void ResetDrawHelpers();

// Overlay pixels per menu unit: menus and screen bubbles are laid out in units of the world view's size.
double MenuScale();

// Text with an outline, drawn in the caller's colour, font and alignment.
void draw_stroked_transformed(double x, double y, std::string_view text, double scale);
void draw_stroked_transformed(double x, double y, std::string_view text, double scale, eng::Color colour);
void draw_text_outline_transformed(double x, double y, std::string_view text, double radius,
                                   eng::Color outlineColour, double scale);

// A digit as a number (0-9) or a one-character text ("0"-"9", "%", "+", "-").
using DigitSymbol = std::variant<int, std::string>;

// Numbers in the digit glyphs, left to right from (x, y); each returns the width drawn.
double DrawNumber(std::string_view text, double x, double y, double scale, eng::Color colour);
double DrawNumberFromArray(std::span<const DigitSymbol> symbols, double x, double y, double scale,
                           eng::Color colour);
double DrawNumberWidth(std::string_view text, double scale);
double DrawNumberWidth(std::span<const DigitSymbol> symbols, double scale);

// A panel sprite stretched to w by h around (cx, cy) without stretching its rounded corners: the corners,
// `corner` sprite pixels square, keep their shape (drawn at `cornerScale`), the edges and the middle stretch.
void DrawSpriteFramed(eng::SpriteId sprite, double cx, double cy, double w, double h, double corner,
                      double cornerScale = 1, double alpha = 1);
