// The curtain of swords that closes over every room change. The blade is stretched to any depth, so its
// picture changes only across; the tip continues it to a point. Both carry the bright rim of dangerous
// things so the rows read against any room behind them.
#include "art/Families.hpp"

namespace art {

namespace {

constexpr int kColumn = 128;
constexpr double kBladeHalf = 32;  // half the steel's width
constexpr double kCentre = kColumn / 2.0;
constexpr int kBladeHeight = 32;
constexpr int kTipHeight = 112;
constexpr double kTipLength = 104;
constexpr Rgba kEdgeRim = rgb(250, 252, 255);

// Steel shaded across: the left half catches the light, a ridge runs down the middle.
void paintSteel(Canvas& canvas, const Shape& steel, const Shape& leftHalf, const Contour& ridge) {
    canvas.outline(steel, kSteel);
    canvas.fill(steel, kSteel);
    canvas.fillClipped(leftHalf, steel, Paint::solid(lightOf(kSteel)));
    canvas.fill(stroke(ridge, 3), shadeOf(kSteel));
}

void paintBlade(Canvas& canvas) {
    const double top = -8;
    const double bottom = kBladeHeight + 8;
    const Shape steel = polygon({{kCentre - kBladeHalf, top},
                                 {kCentre + kBladeHalf, top},
                                 {kCentre + kBladeHalf, bottom},
                                 {kCentre - kBladeHalf, bottom}});
    const Shape left = polygon({{0, top}, {kCentre, top}, {kCentre, bottom}, {0, bottom}});
    paintSteel(canvas, steel, left, {{kCentre, top}, {kCentre, bottom}});
    // The bright rim just inside each edge.
    canvas.fill(stroke({{kCentre - kBladeHalf + 3, top}, {kCentre - kBladeHalf + 3, bottom}}, 3), kEdgeRim);
    canvas.fill(stroke({{kCentre + kBladeHalf - 3, top}, {kCentre + kBladeHalf - 3, bottom}}, 2.5),
                withAlpha(kEdgeRim, 0.7f));
}

// The tip's sides curve in like an ogive rather than running straight to the point.
Contour tipSide(double sign) {
    Contour c;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double half = kBladeHalf * (1 - t * t * 0.55 - t * 0.45);
        c.push_back({kCentre + sign * half, t * kTipLength});
    }
    return c;
}

void paintTip(Canvas& canvas) {
    Contour left = tipSide(-1);
    Contour right = tipSide(1);
    Contour outlineShape{{kCentre - kBladeHalf, -8}, {kCentre + kBladeHalf, -8}};
    outlineShape.insert(outlineShape.end(), right.begin(), right.end());
    outlineShape.insert(outlineShape.end(), left.rbegin(), left.rend());
    const Shape steel = polygon(outlineShape);
    const Shape leftHalf = polygon({{0, -8}, {kCentre, -8}, {kCentre, kTipLength + 8}, {0, kTipLength + 8}});
    paintSteel(canvas, steel, leftHalf, {{kCentre, -8}, {kCentre, kTipLength - 14}});
    for (Vec& p : left)
        p.x += 3;
    left.resize(left.size() - 2);
    canvas.fill(stroke(left, 3), kEdgeRim);
    for (Vec& p : right)
        p.x -= 3;
    right.resize(right.size() - 2);
    canvas.fill(stroke(right, 2.5), withAlpha(kEdgeRim, 0.7f));
}

}  // namespace

void addTransitionSprites(SpriteSink& sink) {
    const double left = kCentre - kBladeHalf - kOutline;
    const double right = kCentre + kBladeHalf + kOutline;
    sink.add({.name = "sprite_trans_sword_blade",
              .width = kColumn,
              .height = kBladeHeight,
              .xorigin = 0,  // stretched from its left edge
              .yorigin = 0,
              .box = {left, 0, right, kBladeHeight},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintBlade(c); }});
    sink.add({.name = "sprite_trans_sword_tip",
              .width = kColumn,
              .height = kTipHeight,
              .xorigin = kCentre,
              .yorigin = 0,
              .box = {left, 0, right, kTipLength + kOutline},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintTip(c); }});
}

}  // namespace art
