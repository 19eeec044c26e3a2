#pragma once

#include <string_view>
#include <vector>

#include "art/Geometry.hpp"

namespace art {

// Chunky stroked lettering: each glyph is a few centre lines, drawn thick with round ends. Knows the
// digits, "%", "+", "-" and the letters of the game's name.

// Width of a glyph's centre-line box as a share of its height.
double glyphAspect(char ch);
// Centre lines of one glyph in the box [left, left + aspect * height] x [top, top + height].
std::vector<Contour> glyphPaths(char ch, Vec topLeft, double height);
// Centre lines of a word, glyphs `gap` pixels apart (between their boxes).
std::vector<Contour> wordPaths(std::string_view text, Vec topLeft, double height, double gap);
double wordWidth(std::string_view text, double height, double gap);

}  // namespace art
