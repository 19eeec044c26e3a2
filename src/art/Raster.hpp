#pragma once

#include <cmath>
#include <vector>

#include "art/Geometry.hpp"
#include "art/Style.hpp"
#include "engine/Image.hpp"

namespace art {

// Exact area coverage of a shape over a rectangle of pixels (0 outside, 1 inside, fractions on edges).
struct Mask {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<float> cover;
    float at(int x, int y) const {
        return x < left || y < top || x >= left + width || y >= top + height
                   ? 0.f
                   : cover[static_cast<std::size_t>(y - top) * width + (x - left)];
    }
};

// The mask of a shape over its own bounds, clipped to a canvas of the given size.
Mask rasterize(const Shape& shape, int canvasWidth, int canvasHeight);
// The mask of a shape over a given rectangle.
Mask rasterizeOver(const Shape& shape, int left, int top, int width, int height);

// What a mask is filled with: one colour, or a linear or radial gradient between two.
struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Rgba from, to;
    Vec p0, p1;  // linear: from p0 to p1; radial: centre p0, p1.x the radius
    static Paint solid(Rgba c) { return {Kind::Solid, c, c, {}, {}}; }
    static Paint linear(Vec a, Rgba ca, Vec b, Rgba cb) { return {Kind::Linear, ca, cb, a, b}; }
    static Paint radial(Vec centre, double radius, Rgba inner, Rgba outer) {
        return {Kind::Radial, inner, outer, centre, {radius, 0}};
    }
    Rgba at(double x, double y) const;
};

// Draws into an image with source-over blending. The style helpers follow the house rules: a 3 px outline
// in the fill's dark tone around the fill, and shading bands inside it. Shapes, paints and widths are given
// in the picture's own pixels; the image may hold its `scale` of pixels for each, so that a picture shown
// larger or smaller than its size is painted at the size it is shown.
class Canvas {
  public:
    explicit Canvas(eng::Image& image) : image_(image) {}
    int width() const { return static_cast<int>(std::lround(image_.width / scale())); }
    int height() const { return static_cast<int>(std::lround(image_.height / scale())); }
    double scale() const { return image_.scale; }
    eng::Image& image() { return image_; }

    void fill(const Shape& shape, const Paint& paint, double opacity = 1);
    void fill(const Shape& shape, Rgba colour) { fill(shape, Paint::solid(colour)); }
    void fillMask(const Mask& mask, const Paint& paint, double opacity = 1);
    // Fills only where `clip` covers too.
    void fillClipped(const Shape& shape, const Shape& clip, const Paint& paint, double opacity = 1);

    // A light crescent on the upper left and a dark one on the lower right, each `depth` pixels deep.
    void bands(const Shape& body, Rgba fill, double depth);
    // The outline lies outside the body, so it is painted first and the fill covers its inner edge: that
    // leaves no half-transparent seam between the two, and a union of overlapping parts gets one outline.
    void outline(const Shape& body, Rgba fill) { outline(body, fill, kOutline); }
    void outline(const Shape& body, Rgba fill, double width);
    // Fill and bands (when depth > 0) without the outline.
    void shaded(const Shape& body, Rgba fill, double depth);
    // Outline, fill and bands (when depth > 0) in one go: the usual look of a round body.
    void body(const Shape& body, Rgba fill, double depth = 0);
    // A line drawn in the house look: outline tone underneath, fill on top.
    void inkLine(const std::vector<Contour>& paths, double width, Rgba fill) {
        inkLine(paths, width, fill, outlineOf(fill));
    }
    void inkLine(const std::vector<Contour>& paths, double width, Rgba fill, Rgba ink);

  private:
    // `whole` is the body's own mask.
    void bands(const Mask& whole, const Shape& body, Rgba fill, double depth);
    void crescent(const Mask& whole, const Shape& body, double dx, double dy, Rgba colour);
    Paint toImage(const Paint& paint) const;
    // Shapes come in the picture's own units and are rasterised in the image's pixels: over the whole
    // image, or over the given rectangle of it.
    Mask maskOf(const Shape& shape) const;
    Mask maskOver(const Shape& shape, int left, int top, int width, int height) const;
    eng::Image& image_;
};

}  // namespace art
