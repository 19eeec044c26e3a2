/*
 * Turns shapes into masks of pixel coverage and blends paint through them into an image. Each edge
 * leaves signed changes of coverage in a buffer, and a running sum along each row turns these into
 * the mask. Canvas scales shapes and paints from picture units to image pixels on the way.
 * Clipping and shading combine two masks cell by cell, so the second is rasterised over the first
 * one's rectangle. The style helpers are layers of such fills, and their order decides what stays
 * visible.
 */
#include "art/Raster.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace art {

namespace {

// Antiderivative of the share of a unit cell lying right of an edge at offset t from the cell's left side.
double rightShareIntegral(double t) {
    // Worked out before choosing, so that the choice needs no jump.
    const double inside = t - t * t / 2;
    // The slope is the share itself: 1 while the edge is left of the cell, falling to 0 across it.
    // The pieces meet at 0 and at 0.5, so differences taken across a cell border stay right.
    return t <= 0 ? t : (t >= 1 ? 0.5 : inside);
}

// Adds one edge's signed area to a row-wise difference buffer; a prefix sum along each row then gives
// the coverage. Positive contours (see Geometry) come out positive.
void addEdge(std::vector<float>& acc, int stride, int w, int h, Vec p0, Vec p1) {
    // A level edge spans no height and adds no area; leaving here also keeps the slope below from
    // dividing by zero.
    if (p0.y == p1.y) return;
    double dir = -1;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        // The points are sorted downwards for the row loop, so dir keeps the edge's original
        // direction: 1 for upwards, -1 for downwards.
        dir = 1;
    }
    const double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
    const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    const auto xAt = [&](double y) {
        // An edge left of the mask is pulled to column 0 rather than dropped, since it still
        // covers the whole row to its right. One beyond the right side lands at w, past the
        // visible cells.
        return std::clamp(p0.x + (y - p0.y) * dxdy, 0.0, static_cast<double>(w));
    };
    // A row's bottom crossing is the next row's top one: the same sum, so it is worked out once.
    double ya = std::max<double>(yStart, p0.y);
    double xa = xAt(ya);
    for (int y = yStart; y < yEnd; ++y) {
        const double yb = std::min<double>(y + 1, p1.y);
        if (yb <= ya) {
            ya = std::max<double>(y + 1, p0.y);
            xa = xAt(ya);
            continue;
        }
        const double d = (yb - ya) * dir;
        const double xb = xAt(yb);
        const double rowXa = xa;
        ya = yb;
        xa = xb;
        const double xl = std::min(rowXa, xb);
        const double xr = std::max(rowXa, xb);
        float* row = acc.data() + static_cast<std::size_t>(y) * stride;
        const int il = std::min(w, static_cast<int>(std::floor(xl)));
        if (xr - xl < 1e-6) {
            // For a nearly vertical edge the cell is split by position, which avoids dividing by a
            // tiny width: at x 2.25 with d 1, cell 2 gets 0.75 and cell 3 gets 0.25, so the sum is
            // 0.75 and then 1.
            const double f = xl - il;
            row[il] += static_cast<float>(d * (1 - f));
            row[il + 1] += static_cast<float>(d * f);
            continue;
        }
        const int ir = std::max(il + 1, static_cast<int>(std::ceil(xr)));
        const double inv = 1.0 / (xr - xl);
        double prev = 0;
        for (int c = il; c < ir; ++c) {
            // The share is averaged over the edge's run in x, and each cell stores the change from
            // the one before. An edge from x 0 to 2 with d 1 has shares 0.25 and 0.75, so the
            // cells get 0.25, 0.5 and a closing 0.25.
            const double share = (rightShareIntegral(xr - c) - rightShareIntegral(xl - c)) * inv;
            row[c] += static_cast<float>(d * share - prev);
            prev = d * share;
        }
        // The rest goes into the next cell, so that the row's changes add up to d and the cells
        // further right see the edge in full.
        row[ir] += static_cast<float>(d - prev);
    }
}

constexpr int kRun = 8;

// True when a run of cells adds nothing to a row's sum (every cell a zero of either sign).
bool noneAdded(const float* cells) {
    std::uint32_t bits = 0;
    for (int i = 0; i < kRun; ++i)
        bits |= std::bit_cast<std::uint32_t>(cells[i]);
    // Masking off the sign bit lets -0 pass as zero; one other bit set in the run is enough to
    // fail.
    return (bits & 0x7fffffffu) == 0;
}

struct Bounds {
    double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
};

Bounds boundsOf(const Shape& s) {
    Bounds b;
    for (const Contour& c : s.contours) {
        for (const Vec& p : c) {
            b.left = std::min(b.left, p.x);
            b.top = std::min(b.top, p.y);
            b.right = std::max(b.right, p.x);
            b.bottom = std::max(b.bottom, p.y);
        }
    }
    return b;
}

float unit(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// The pixel a colour leaves where it covers fully.
std::array<std::uint8_t, 4> opaquePixel(Rgba c) {
    // Channels run from 0 to 255 and alpha from 0 to 1; adding a half makes the cast round to
    // nearest.
    return {static_cast<std::uint8_t>(c.r + 0.5f), static_cast<std::uint8_t>(c.g + 0.5f),
            static_cast<std::uint8_t>(c.b + 0.5f), 255};
}

void blendPixel(std::uint8_t* px, Rgba c, float cover) {
    const float sa = unit(c.a * cover);
    if (sa <= 0) return;
    if (sa >= 1) {
        const auto full = opaquePixel(c);
        std::copy(full.begin(), full.end(), px);
        return;
    }
    const float da = px[3] / 255.f;
    // Source-over for colours not multiplied by their alpha, hence the division by oa, which is
    // above 0 because sa is. Half-covering 200 over an opaque 0 gives 100; over an empty pixel it
    // stays 200, with alpha 128.
    const float oa = sa + da * (1 - sa);
    const float keep = da * (1 - sa);
    auto channel = [&](int i, float src) {
        const float v = (src * sa + px[i] * keep) / oa;
        px[i] = static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
    };
    channel(0, c.r);
    channel(1, c.g);
    channel(2, c.b);
    px[3] = static_cast<std::uint8_t>(oa * 255.f + 0.5f);
}

}  // namespace

Mask rasterizeOver(const Shape& shape, int left, int top, int width, int height) {
    Mask m{left, top, std::max(0, width), std::max(0, height), {}};
    m.cover.assign(static_cast<std::size_t>(m.width) * m.height, 0.f);
    if (m.cover.empty()) return m;
    // Two spare cells per row: an edge clamped to x = width writes to that cell and to the one
    // after it, which would otherwise spill into the next row.
    const int stride = m.width + 2;
    std::vector<float> acc(static_cast<std::size_t>(stride) * m.height, 0.f);
    for (const Contour& c : shape.contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Vec p = c[i] - Vec{static_cast<double>(left), static_cast<double>(top)};
            // The index wraps, so the last point joins the first; an unclosed contour would leave
            // its coverage running on to the row's end.
            const Vec q = c[(i + 1) % c.size()] - Vec{static_cast<double>(left), static_cast<double>(top)};
            addEdge(acc, stride, m.width, m.height, p, q);
        }
    }
    for (int y = 0; y < m.height; ++y) {
        float sum = 0;
        const float* row = acc.data() + static_cast<std::size_t>(y) * stride;
        float* out = m.cover.data() + static_cast<std::size_t>(y) * m.width;
        int x = 0;
        while (x < m.width) {
            // Between edges the sum stands still; adding zeros could at most turn a -0 into a 0, which
            // covers nothing either way.
            if (x + kRun <= m.width && noneAdded(row + x)) {
                std::fill_n(out + x, kRun, unit(sum));
                x += kRun;
                continue;
            }
            sum += row[x];
            // The sum itself stays unclamped: where two parts overlap it reaches 2 and must fall
            // back to 1 after the first one ends. The mask gets the clamped value.
            out[x] = unit(sum);
            ++x;
        }
    }
    return m;
}

Mask rasterize(const Shape& shape, int canvasWidth, int canvasHeight) {
    if (shape.empty()) return {};
    const Bounds b = boundsOf(shape);
    const int left = std::max(0, static_cast<int>(std::floor(b.left)));
    const int top = std::max(0, static_cast<int>(std::floor(b.top)));
    const int right = std::min(canvasWidth, static_cast<int>(std::ceil(b.right)) + 1);
    const int bottom = std::min(canvasHeight, static_cast<int>(std::ceil(b.bottom)) + 1);
    // A shape wholly off the canvas ends here with an empty mask, which the fills pass over
    // without drawing.
    if (right <= left || bottom <= top) return {};
    return rasterizeOver(shape, left, top, right - left, bottom - top);
}

Rgba Paint::at(double x, double y) const {
    double t = 0;
    if (kind == Kind::Solid) return from;
    if (kind == Kind::Linear) {
        const Vec d = p1 - p0;
        const double len2 = d.x * d.x + d.y * d.y;
        // Projects the point on the line from p0 to p1: with p0 at 0,0 and p1 at 10,0, x 2.5 gives
        // 0.25 whatever y is. Coinciding points give the first colour.
        t = len2 > 0 ? ((x - p0.x) * d.x + (y - p0.y) * d.y) / len2 : 0;
    } else {
        t = p1.x > 0 ? std::hypot(x - p0.x, y - p0.y) / p1.x : 0;
    }
    return mix(from, to, static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

void Canvas::fillMask(const Mask& mask, const Paint& paint, double opacity) {
    const bool solid = paint.kind == Paint::Kind::Solid;
    const Paint onImage = toImage(paint);
    const float strength = static_cast<float>(opacity);
    // A solid paint covering a pixel fully at full strength leaves the same bytes everywhere.
    const bool opaque = solid && unit(paint.from.a * strength) >= 1;
    const auto full = opaque ? opaquePixel(paint.from) : std::array<std::uint8_t, 4>{};
    // Limits the loop to where mask and image overlap; a mask with left -3 starts at its column 3.
    const int x0 = std::max(0, -mask.left), x1 = std::min(mask.width, image_.width - mask.left);
    const int y0 = std::max(0, -mask.top), y1 = std::min(mask.height, image_.height - mask.top);
    for (int y = y0; y < y1; ++y) {
        const int py = mask.top + y;
        const float* cover = mask.cover.data() + static_cast<std::size_t>(y) * mask.width;
        for (int x = x0; x < x1; ++x) {
            const float cov = cover[x];
            if (cov <= 0) continue;
            const int px = mask.left + x;
            std::uint8_t* pixel = image_.pixel(px, py);
            if (opaque && cov >= 1) {
                std::copy(full.begin(), full.end(), pixel);
                continue;
            }
            // Gradients are sampled at the pixel's centre, in image pixels, which is why they use
            // the converted paint.
            const Rgba c = solid ? paint.from : onImage.at(px + 0.5, py + 0.5);
            blendPixel(pixel, c, cov * strength);
        }
    }
}

// A radial paint's radius is its p1.x, so scaling both points scales it too.
Paint Canvas::toImage(const Paint& paint) const {
    Paint out = paint;
    out.p0 = paint.p0 * scale();
    out.p1 = paint.p1 * scale();
    return out;
}

// At scale 1, as nearly every picture is, a shape is rasterised as it is, not copied first.
Mask Canvas::maskOf(const Shape& shape) const {
    if (scale() == 1) return rasterize(shape, image_.width, image_.height);
    return rasterize(shape.mapped(Xform::scale(scale(), scale())), image_.width, image_.height);
}

Mask Canvas::maskOver(const Shape& shape, int left, int top, int width, int height) const {
    if (scale() == 1) return rasterizeOver(shape, left, top, width, height);
    return rasterizeOver(shape.mapped(Xform::scale(scale(), scale())), left, top, width, height);
}

void Canvas::fill(const Shape& shape, const Paint& paint, double opacity) {
    fillMask(maskOf(shape), paint, opacity);
}

void Canvas::fillClipped(const Shape& shape, const Shape& clip, const Paint& paint, double opacity) {
    Mask m = maskOf(shape);
    const Mask c = maskOver(clip, m.left, m.top, m.width, m.height);
    // Coverages multiply, so a pixel half covered by both gets a quarter.
    for (std::size_t i = 0; i < m.cover.size(); ++i)
        m.cover[i] *= c.cover[i];
    fillMask(m, paint, opacity);
}

void Canvas::crescent(const Mask& whole, const Shape& body, double dx, double dy, Rgba colour) {
    Mask m = whole;
    const Mask cut = maskOver(body.moved(dx, dy), m.left, m.top, m.width, m.height);
    // Keeps what the shifted body leaves bare: a shift right and down uncovers a strip along the
    // upper left, a negative one the lower right.
    for (std::size_t i = 0; i < m.cover.size(); ++i)
        m.cover[i] *= 1.f - cut.cover[i];
    fillMask(m, Paint::solid(colour));
}

void Canvas::bands(const Mask& whole, const Shape& body, Rgba fill, double depth) {
    crescent(whole, body, depth, depth, lightOf(fill));
    crescent(whole, body, -depth, -depth, shadeOf(fill));
}

void Canvas::bands(const Shape& body, Rgba fill, double depth) {
    bands(maskOf(body), body, fill, depth);
}

void Canvas::shaded(const Shape& body, Rgba fill, double depth) {
    // The fill and both bands start from the same mask of the body, made once.
    const Mask whole = maskOf(body);
    fillMask(whole, Paint::solid(fill));
    if (depth > 0) bands(whole, body, fill, depth);
}

void Canvas::outline(const Shape& body, Rgba fill, double lineWidth) {
    Shape grown = body;
    // A stroke straddles its contour, so it is twice as wide as the line wanted: 6 px for a 3 px
    // outline, of which the inner half lies over the body.
    for (const Contour& c : body.contours)
        grown.add(stroke(c, 2 * lineWidth, true));
    this->fill(grown, outlineOf(fill));
}

void Canvas::body(const Shape& shape, Rgba fill, double depth) {
    outline(shape, fill);
    shaded(shape, fill, depth);
}

void Canvas::inkLine(const std::vector<Contour>& paths, double lineWidth, Rgba fill, Rgba ink) {
    // The ink is wider by kOutline on both sides and goes down first, so the narrower fill leaves
    // it showing as a rim.
    this->fill(strokes(paths, lineWidth + 2 * kOutline), ink);
    this->fill(strokes(paths, lineWidth), fill);
}

}  // namespace art
