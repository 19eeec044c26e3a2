/*
 * Runs an item painter more than once: a pen without a canvas first collects the extent, then a
 * pen with a canvas draws at a position worked out from it. A painter therefore has to draw the
 * same shapes whenever it gets the same frame. Shapes go through the placement before they are
 * measured or painted, and margins are added afterwards, in placed pixels. The shape builders
 * further down work in the picture's own coordinates.
 */
#include "art/ItemsDraw.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Room around a picture for its outline and a pixel of antialiasing.
constexpr double kMargin = kOutline + 1;

// Gives the union over the frames, so that one canvas and one origin fit them all. If nothing is
// drawn, the extent keeps its inverted start values and empty() is true.
Extent measure(const ItemPainter& paint, const Xform& place, int frames) {
    Extent all;
    for (int f = 0; f < frames; ++f) {
        Pen pen(place);
        paint(pen, f);
        const Extent& e = pen.extent();
        all = {std::min(all.left, e.left), std::min(all.top, e.top), std::max(all.right, e.right),
               std::max(all.bottom, e.bottom)};
    }
    return all;
}

// The outline is a chain of round-capped strokes, one per edge, and most of a picture's cost; along
// smooth curves every few pixels is enough for it, since the fill covers its inner side.
Shape sparse(const Shape& shape, double step) {
    Shape out;
    for (const Contour& c : shape.contours) {
        Contour kept{c.front()};
        for (std::size_t i = 1; i < c.size(); ++i) {
            // The distance runs from the last kept point, so short steps add up: with step 5,
            // points at 0, 3, 6, 9 and 12 along a line keep 0, 6 and 12.
            const Vec d = c[i] - kept.back();
            if (d.x * d.x + d.y * d.y >= step * step) kept.push_back(c[i]);
        }
        // Fewer than three points enclose no area, so a contour that small goes through unthinned.
        out.contours.push_back(kept.size() >= 3 ? std::move(kept) : c);
    }
    return out;
}

}  // namespace

void Pen::grow(const Contour& placed, double margin) {
    for (const Vec& p : placed) {
        extent_.left = std::min(extent_.left, p.x - margin);
        extent_.top = std::min(extent_.top, p.y - margin);
        extent_.right = std::max(extent_.right, p.x + margin);
        extent_.bottom = std::max(extent_.bottom, p.y + margin);
    }
}

Shape Pen::place(const Shape& shape, double margin) {
    Shape placed = shape.mapped(place_);
    for (const Contour& c : placed.contours)
        grow(c, margin);
    return placed;
}

void Pen::body(const Shape& shape, Rgba fill, double depth) {
    const Shape placed = place(shape, kOutline);
    if (!canvas_) return;
    canvas_->outline(sparse(placed, 5), fill);
    canvas_->shaded(placed, fill, depth * k_);
}

void Pen::flat(const Shape& shape, Rgba fill) {
    const Shape placed = place(shape, 0);
    if (canvas_) canvas_->fill(placed, fill);
}

void Pen::clipped(const Shape& shape, const Shape& clip, Rgba fill) {
    // The extent is not widened here: the result can't reach beyond the clip, whose own shape has
    // to be drawn by another call to be measured.
    const Shape placed = shape.mapped(place_);
    if (canvas_) canvas_->fillClipped(placed, clip.mapped(place_), Paint::solid(fill));
}

void Pen::line(const std::vector<Contour>& paths, double width, Rgba fill) {
    // Thin lines keep at least 2 px when an icon shrinks them.
    const double w = std::max(2.0, width * k_);
    std::vector<Contour> placed;
    for (const Contour& path : paths) {
        Contour c;
        for (const Vec& v : path)
            c.push_back(place_.apply(v));
        grow(c, w / 2 + kOutline);
        placed.push_back(std::move(c));
    }
    if (canvas_) canvas_->inkLine(placed, w, fill);
}

void Pen::edge(const Contour& path, const Shape& blade, Rgba colour, double width) {
    // clipped() applies the placement's scale again, so the pixel width is divided by k_ first:
    // width 4 at k_ 0.5 becomes 2.5 px, passed on as 5 units.
    clipped(stroke(path, std::max(2.5, width * k_) / k_), blade, colour);
}

void addPicture(SpriteSink& sink, const Picture& picture) {
    const Extent e = measure(picture.paint, {}, picture.frames);
    const double left = std::floor(e.left) - 1;
    const double top = std::floor(e.top) - 1;
    // With an extent from -10.4 to 10.4, left is -12 and the width 24, which leaves at least a
    // pixel free on both sides.
    const int width = static_cast<int>(std::ceil(e.right) - left) + 1;
    const int height = static_cast<int>(std::ceil(e.bottom) - top) + 1;
    const ItemPainter paint = picture.paint;
    sink.add({.name = picture.name,
              .width = width,
              .height = height,
              .xorigin = -left,
              .yorigin = -top,
              .box = {std::max(0.0, std::round(e.left + kMargin - left)),
                      std::max(0.0, std::round(e.top + kMargin - top)),
                      std::min<double>(width, std::round(e.right - kMargin - left)),
                      std::min<double>(height, std::round(e.bottom - kMargin - top))},
              .frames = picture.frames,
              .paint = [paint, left, top](Canvas& canvas, int frame) {
                  Pen pen(canvas, Xform::move(-left, -top), 1);
                  paint(pen, frame);
              }});
}

void paintFitted(Canvas& canvas, const ItemPainter& paint, double turnDeg, double side) {
    const Xform turn = Xform::turn(turnDeg);
    const Extent e = measure(paint, turn, 1);
    // Growth stops at 1.25: a 40 by 20 extent with side 64 would take 1.6 and gets 1.25, while
    // side 30 gives 0.75.
    const double k = std::min(side / std::max(e.width(), e.height()), 1.25);
    const double cx = (e.left + e.right) / 2;
    const double cy = (e.top + e.bottom) / 2;
    // The turn comes first because the extent was measured turned; the centre has to reach 0,0
    // before scaling, or the scale would shift it.
    const Xform place = turn.then(Xform::move(-cx, -cy))
                            .then(Xform::scale(k, k))
                            .then(Xform::move(canvas.width() / 2.0, canvas.height() / 2.0));
    Pen pen(canvas, place, k);
    paint(pen, 0);
}

Contour bend(Vec a, Vec control, Vec b, int steps) {
    Contour out;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        out.push_back(a * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + b * (t * t));
    }
    return out;
}

Shape taper(const Contour& spine, double w0, double w1) {
    const std::size_t n = spine.size();
    if (n < 2) return {};
    Contour left, right;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec d = spine[std::min(i + 1, n - 1)] - spine[i == 0 ? 0 : i - 1];
        // Repeated points give no direction; the floor avoids a division by zero, and the zero
        // normal then pinches the band to its spine.
        const double len = std::max(1e-9, std::hypot(d.x, d.y));
        const Vec normal{-d.y / len, d.x / len};
        const double half = (w0 + (w1 - w0) * static_cast<double>(i) / (n - 1)) / 2;
        left.push_back(spine[i] + normal * half);
        right.push_back(spine[i] - normal * half);
    }
    // One side forwards and the other backwards make a single closed contour that does not cross
    // over at the ends.
    left.insert(left.end(), right.rbegin(), right.rend());
    return polygon(std::move(left));
}

Shape dome(Vec centre, double rx, double ry) {
    Contour c = arc(centre, rx, ry, 0, 180);
    const Contour lip = arc(centre, rx, ry * 0.16, 180, 360);
    c.insert(c.end(), lip.begin() + 1, lip.end() - 1);
    return polygon(std::move(c));
}

Shape ring(Vec centre, double outer, double inner) {
    Contour hole = arc(centre, inner, inner, 0, 360);
    hole.pop_back();
    return circle(centre, outer).hole(std::move(hole));
}

Shape puffs(const std::vector<Vec>& centres, double r) {
    Shape s;
    // Radii cycle through 0.85, 0.925 and 1 times r, so r 20 gives 17, 18.5 and 20.
    for (std::size_t i = 0; i < centres.size(); ++i)
        s.add(circle(centres[i], r * (0.85 + 0.15 * static_cast<double>(i % 3) / 2)));
    return s;
}

const Picture* findPicture(const std::string& name) {
    for (const auto* list : {&wearPictures(), &weaponPictures()}) {
        const auto found =
            std::find_if(list->begin(), list->end(), [&](const Picture& p) { return p.name == name; });
        if (found != list->end()) return &*found;
    }
    return nullptr;
}

}  // namespace art
