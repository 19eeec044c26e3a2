/*
 * Turns vector shapes into antialiased pixels. Each contour edge adds signed area to a difference
 * buffer, a running sum along the rows turns that into a coverage mask, and fillMask blends a
 * paint through the mask into the canvas image. Clipping and shading combine two masks laid over
 * the same window. The higher-level calls paint back to front, outline, fill, then bands, and
 * depend on that order because later layers cover earlier ones.
 */
#include "art/Raster.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Antiderivative of the share of a unit cell lying right of an edge at offset t from the cell's left side.
double rightShareIntegral(double t) {
    // The share is 1 for t below 0, 1 - t inside the cell and 0 beyond it. Integrating gives t, t
    // - t * t / 2 and a constant 0.5, which meet at t = 0 and t = 1.
    if (t <= 0) return t;
    if (t >= 1) return 0.5;
    return t - t * t / 2;
}

// Adds one edge's signed area to a row-wise difference buffer; a prefix sum along each row then gives
// the coverage. Positive contours (see Geometry) come out positive.
void addEdge(std::vector<float>& acc, int stride, int w, int h, Vec p0, Vec p1) {
    // A horizontal edge encloses no area along a row, and the slope below would divide by zero.
    if (p0.y == p1.y) return;
    double dir = -1;
    // The edge is turned to run downwards for the loop, while dir remembers its original
    // direction: upward edges count +1, downward ones -1.
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = 1;
    }
    const double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
    const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
        const double ya = std::max<double>(y, p0.y);
        const double yb = std::min<double>(y + 1, p1.y);
        if (yb <= ya) continue;
        const double d = (yb - ya) * dir;
        // x is clamped, not skipped. An edge left of the window must still cover the whole row, so
        // it counts at column 0; one to the right lands in column w, which is never read.
        const double xa = std::clamp(p0.x + (ya - p0.y) * dxdy, 0.0, static_cast<double>(w));
        const double xb = std::clamp(p0.x + (yb - p0.y) * dxdy, 0.0, static_cast<double>(w));
        const double xl = std::min(xa, xb);
        const double xr = std::max(xa, xb);
        float* row = acc.data() + static_cast<std::size_t>(y) * stride;
        const int il = std::min(w, static_cast<int>(std::floor(xl)));
        // For a vertical piece the spread is too small to divide by. At x = 2.25 with d = 1,
        // column 2 gets 0.75 and column 3 gets 0.25, so the running sum reads 0.75, then 1.
        if (xr - xl < 1e-6) {
            const double f = xl - il;
            row[il] += static_cast<float>(d * (1 - f));
            row[il + 1] += static_cast<float>(d * f);
            continue;
        }
        const int ir = std::max(il + 1, static_cast<int>(std::ceil(xr)));
        const double inv = 1.0 / (xr - xl);
        double prev = 0;
        for (int c = il; c < ir; ++c) {
            // The mean share of this cell right of the slanted edge. From x 1 to 3 with d = 1 the
            // shares are 0.25 and 0.75, stored as steps 0.25, 0.5 and, after the loop, 0.25; the
            // steps add up to d.
            const double share = (rightShareIntegral(xr - c) - rightShareIntegral(xl - c)) * inv;
            row[c] += static_cast<float>(d * share - prev);
            prev = d * share;
        }
        row[ir] += static_cast<float>(d - prev);
    }
}

struct Bounds {
    // Starts inside out, so the first point sets all four sides.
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

void blendPixel(std::uint8_t* px, Rgba c, float cover) {
    const float sa = unit(c.a * cover);
    // Leaving here also guarantees oa > 0 for the division below.
    if (sa <= 0) return;
    if (sa >= 1) {
        px[0] = static_cast<std::uint8_t>(c.r + 0.5f);
        px[1] = static_cast<std::uint8_t>(c.g + 0.5f);
        px[2] = static_cast<std::uint8_t>(c.b + 0.5f);
        px[3] = 255;
        return;
    }
    const float da = px[3] / 255.f;
    // Source-over with colour not multiplied by alpha, so the mixed colour is divided by the
    // resulting alpha. Half-opaque paint on an empty pixel keeps its full colour and stores alpha
    // 128.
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

// The window is given by the caller, so a second mask over the same window matches the first index
// by index. Negative sizes become zero and yield an empty mask.
Mask rasterizeOver(const Shape& shape, int left, int top, int width, int height) {
    Mask m{left, top, std::max(0, width), std::max(0, height), {}};
    m.cover.assign(static_cast<std::size_t>(m.width) * m.height, 0.f);
    if (m.cover.empty()) return m;
    // Two spare columns take what edges at the right border write to w and w + 1.
    const int stride = m.width + 2;
    std::vector<float> acc(static_cast<std::size_t>(stride) * m.height, 0.f);
    for (const Contour& c : shape.contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Vec p = c[i] - Vec{static_cast<double>(left), static_cast<double>(top)};
            // The remainder joins the last point to the first, so contours need no repeated end
            // point.
            const Vec q = c[(i + 1) % c.size()] - Vec{static_cast<double>(left), static_cast<double>(top)};
            addEdge(acc, stride, m.width, m.height, p, q);
        }
    }
    for (int y = 0; y < m.height; ++y) {
        float sum = 0;
        const float* row = acc.data() + static_cast<std::size_t>(y) * stride;
        float* out = m.cover.data() + static_cast<std::size_t>(y) * m.width;
        for (int x = 0; x < m.width; ++x) {
            sum += row[x];
            // Only the output is clamped, not the sum: two overlapping contours give 2 and show as
            // 1, while a contour of opposite direction subtracts and makes a hole.
            out[x] = unit(sum);
        }
    }
    return m;
}

Mask rasterize(const Shape& shape, int canvasWidth, int canvasHeight) {
    if (shape.empty()) return {};
    const Bounds b = boundsOf(shape);
    // Only the part of the shape's bounds inside the canvas is rasterized; if nothing is left, the
    // mask is empty and fills paint nothing.
    const int left = std::max(0, static_cast<int>(std::floor(b.left)));
    const int top = std::max(0, static_cast<int>(std::floor(b.top)));
    const int right = std::min(canvasWidth, static_cast<int>(std::ceil(b.right)) + 1);
    const int bottom = std::min(canvasHeight, static_cast<int>(std::ceil(b.bottom)) + 1);
    if (right <= left || bottom <= top) return {};
    return rasterizeOver(shape, left, top, right - left, bottom - top);
}

Rgba Paint::at(double x, double y) const {
    double t = 0;
    if (kind == Kind::Solid) return from;
    if (kind == Kind::Linear) {
        const Vec d = p1 - p0;
        const double len2 = d.x * d.x + d.y * d.y;
        // Projects the point onto the line from p0 to p1. If the two coincide, t stays 0 and the
        // colour is from.
        t = len2 > 0 ? ((x - p0.x) * d.x + (y - p0.y) * d.y) / len2 : 0;
    } else {
        // A radial paint keeps its radius in p1.x, with p0 as the centre.
        t = p1.x > 0 ? std::hypot(x - p0.x, y - p0.y) / p1.x : 0;
    }
    return mix(from, to, static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

void Canvas::fillMask(const Mask& mask, const Paint& paint, double opacity) {
    const bool solid = paint.kind == Paint::Kind::Solid;
    for (int y = 0; y < mask.height; ++y) {
        const int py = mask.top + y;
        if (py < 0 || py >= image_.height) continue;
        for (int x = 0; x < mask.width; ++x) {
            const int px = mask.left + x;
            const float cov = mask.cover[static_cast<std::size_t>(y) * mask.width + x];
            if (cov <= 0 || px < 0 || px >= image_.width) continue;
            // Gradients are sampled at the pixel's centre, hence the 0.5.
            const Rgba c = solid ? paint.from : paint.at(px + 0.5, py + 0.5);
            blendPixel(image_.pixel(px, py), c, cov * static_cast<float>(opacity));
        }
    }
}

void Canvas::fill(const Shape& shape, const Paint& paint, double opacity) {
    fillMask(rasterize(shape, width(), height()), paint, opacity);
}

void Canvas::fillClipped(const Shape& shape, const Shape& clip, const Paint& paint, double opacity) {
    Mask m = rasterize(shape, width(), height());
    // The clip is rasterized over the first mask's window, so the coverages can be multiplied
    // index by index.
    const Mask c = rasterizeOver(clip, m.left, m.top, m.width, m.height);
    for (std::size_t i = 0; i < m.cover.size(); ++i)
        m.cover[i] *= c.cover[i];
    fillMask(m, paint, opacity);
}

void Canvas::crescent(const Shape& body, double dx, double dy, Rgba colour) {
    Mask m = rasterize(body, width(), height());
    const Mask cut = rasterizeOver(body.moved(dx, dy), m.left, m.top, m.width, m.height);
    // Keeps what the moved copy does not cover. Moving it down and right leaves a strip along the
    // upper left, which is how bands gets its light side; the opposite shift gives the shade.
    for (std::size_t i = 0; i < m.cover.size(); ++i)
        m.cover[i] *= 1.f - cut.cover[i];
    fillMask(m, Paint::solid(colour));
}

void Canvas::bands(const Shape& body, Rgba fill, double depth) {
    crescent(body, depth, depth, lightOf(fill));
    crescent(body, -depth, -depth, shadeOf(fill));
}

void Canvas::outline(const Shape& body, Rgba fill, double lineWidth) {
    Shape grown = body;
    for (const Contour& c : body.contours)
        grown.add(stroke(c, 2 * lineWidth, true));
    this->fill(grown, outlineOf(fill));
}

void Canvas::body(const Shape& shape, Rgba fill, double depth) {
    outline(shape, fill);
    this->fill(shape, fill);
    if (depth > 0) bands(shape, fill, depth);
}

void Canvas::inkLine(const std::vector<Contour>& paths, double lineWidth, Rgba fill, Rgba ink) {
    // All paths are inked before any is filled, so crossing lines merge without dark seams. The
    // ink shows kOutline wide on each side.
    this->fill(strokes(paths, lineWidth + 2 * kOutline), ink);
    this->fill(strokes(paths, lineWidth), fill);
}

}  // namespace art
