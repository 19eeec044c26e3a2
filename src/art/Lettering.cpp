/*
 * Turns characters into centre lines meant to be drawn as thick strokes. A character goes to the
 * letter table first and on to the digit table when no letter matches; both draw in a unit box
 * that is scaled to the wanted height and to the glyph's own aspect. The word functions step along
 * by those same aspects plus a gap, so the measured width agrees with the drawn one. Nothing is
 * kept between calls.
 */
#include "art/Lettering.hpp"

#include <initializer_list>

namespace art {

namespace {

using Paths = std::vector<Contour>;

// Builds glyphs in a unit box: x 0..1 across the glyph's width, y 0..1 down its height.
class UnitBox {
  public:
    UnitBox(Vec topLeft, double w, double h) : o_(topLeft), w_(w), h_(h) {}
    Vec p(double x, double y) const { return {o_.x + x * w_, o_.y + y * h_}; }
    Contour line(std::initializer_list<Vec> units) const {
        Contour c;
        for (const Vec& u : units)
            c.push_back(p(u.x, u.y));
        return c;
    }
    // Angles are in degrees with 90 at the top. The radii scale separately, so a circle in unit
    // terms turns into an ellipse in a narrow box. Going from a larger to a smaller angle runs
    // clockwise, which matters when arcs are joined end to end.
    Contour arcOf(double cx, double cy, double rx, double ry, double from, double to) const {
        return arc(p(cx, cy), rx * w_, ry * h_, from, to);
    }

  private:
    Vec o_;
    double w_, h_;
};

// Carries on from the end of a as one contour; where the ends do not meet, a straight segment
// bridges them, as from the bowl of the 2 to its foot.
Contour joined(Contour a, const Contour& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Paths digitPaths(char ch, const UnitBox& u) {
    switch (ch) {
        case '0':
            return {u.arcOf(0.5, 0.5, 0.5, 0.5, 0, 360)};
        case '1':
            return {u.line({{0.1, 0.24}, {0.6, 0}, {0.6, 1}})};
        case '2':
            return {joined(u.arcOf(0.5, 0.27, 0.5, 0.27, 160, -30), u.line({{0.02, 1}, {1, 1}}))};
        case '3':
            return {
                joined(u.arcOf(0.5, 0.23, 0.44, 0.23, 150, -90), u.arcOf(0.5, 0.73, 0.5, 0.27, 90, -150))};
        case '4':
            return {u.line({{0.74, 1}, {0.74, 0}, {0, 0.68}, {1, 0.68}})};
        case '5':
            return {joined(u.line({{0.94, 0}, {0.14, 0}, {0.08, 0.46}}),
                           u.arcOf(0.5, 0.68, 0.5, 0.32, 132, -150))};
        case '6':
            // The stem is part of a larger ellipse: it starts near the top of the box and comes
            // down to (0, 0.7), where it runs into the bowl's left edge.
            return {u.arcOf(0.5, 0.68, 0.5, 0.32, 0, 360), u.arcOf(0.95, 0.7, 0.95, 0.7, 100, 180)};
        case '7':
            return {u.line({{0, 0}, {1, 0}, {0.38, 1}})};
        case '8':
            return {u.arcOf(0.5, 0.24, 0.42, 0.24, 0, 360), u.arcOf(0.5, 0.72, 0.5, 0.28, 0, 360)};
        // A 6 given a half turn about the box centre: the bowl centred at y = 0.68 lands at 0.32.
        case '9': {
            Paths six = digitPaths('6', u);
            const Vec centre = u.p(0.5, 0.5);
            for (Contour& c : six) {
                for (Vec& v : c)
                    v = {2 * centre.x - v.x, 2 * centre.y - v.y};
            }
            return six;
        }
        case '%':
            return {u.arcOf(0.2, 0.2, 0.2, 0.2, 0, 360), u.line({{0.92, 0.02}, {0.08, 0.98}}),
                    u.arcOf(0.8, 0.8, 0.2, 0.2, 0, 360)};
        case '+':
            return {u.line({{0.5, 0.18}, {0.5, 0.82}}), u.line({{0, 0.5}, {1, 0.5}})};
        case '-':
            return {u.line({{0, 0.5}, {1, 0.5}})};
        default:
            return {};
    }
}

Paths letterPaths(char ch, const UnitBox& u) {
    switch (ch) {
        case 'G':
            return {joined(u.arcOf(0.5, 0.5, 0.5, 0.5, 50, 360), u.line({{0.56, 0.5}}))};
        case 'R':
            return {joined(u.line({{0, 1}, {0, 0}, {0.5, 0}}),
                           joined(u.arcOf(0.5, 0.27, 0.45, 0.27, 90, -90), u.line({{0, 0.54}}))),
                    u.line({{0.48, 0.54}, {1, 1}})};
        case 'I':
            return {u.line({{0.5, 0}, {0.5, 1}})};
        case 'M':
            return {u.line({{0, 1}, {0, 0}, {0.5, 0.62}, {1, 0}, {1, 1}})};
        case 'S':
            // Both bowls meet at (0.5, 0.5): the upper ends at its bottom, the lower starts at its
            // top and runs the other way round.
            return {joined(u.arcOf(0.5, 0.25, 0.48, 0.25, 25, 270), u.arcOf(0.5, 0.75, 0.5, 0.25, 90, -155))};
        case 'O':
            return {u.arcOf(0.5, 0.5, 0.5, 0.5, 0, 360)};
        case 'W':
            return {u.line({{0, 0}, {0.25, 1}, {0.5, 0.36}, {0.75, 1}, {1, 0}})};
        default:
            return digitPaths(ch, u);
    }
}

}  // namespace

double glyphAspect(char ch) {
    switch (ch) {
        case 'G':
            return 0.86;
        case 'R':
            return 0.7;
        // A bare vertical stroke has no width of its own, so a word moves on by the gap alone.
        case 'I':
            return 0;
        case 'M':
            return 0.86;
        case 'S':
            return 0.66;
        case 'O':
            return 0.9;
        case 'W':
            return 1.1;
        case '1':
            return 0.5;
        case '%':
            return 0.8;
        case '+':
            return 0.64;
        case '-':
            return 0.46;
        // Also taken by characters without a drawing: they leave a blank of this width.
        default:
            return 0.58;
    }
}

std::vector<Contour> glyphPaths(char ch, Vec topLeft, double height) {
    return letterPaths(ch, UnitBox(topLeft, glyphAspect(ch) * height, height));
}

std::vector<Contour> wordPaths(std::string_view text, Vec topLeft, double height, double gap) {
    std::vector<Contour> out;
    double x = topLeft.x;
    for (char ch : text) {
        for (Contour& c : glyphPaths(ch, {x, topLeft.y}, height))
            out.push_back(std::move(c));
        x += glyphAspect(ch) * height + gap;
    }
    return out;
}

double wordWidth(std::string_view text, double height, double gap) {
    double w = 0;
    for (char ch : text)
        w += glyphAspect(ch) * height;
    // The gaps lie between glyphs, one fewer than the characters. The empty case is split off
    // because size() - 1 is unsigned and would wrap to a huge number.
    return text.empty() ? 0 : w + gap * static_cast<double>(text.size() - 1);
}

}  // namespace art
