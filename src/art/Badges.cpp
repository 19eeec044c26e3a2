// The badge a Steam build shows in the corner of the world view: a luggage tag in the panel tone with a
// chunky beta sign, so testers can tell a beta screenshot at a glance.
#include "art/Families.hpp"

namespace art {

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 44;
constexpr double kInset = kOutline + 2;
constexpr Rgba kPanel = rgb(244, 238, 215);
constexpr Rgba kTitle = rgb(203, 116, 94);

Shape tag() {
    Shape s = roundBox(kInset + 10, kInset, kWidth - kInset, kHeight - kInset, 9);
    s.add(polygon({{kInset, kHeight / 2.0}, {kInset + 16, kInset}, {kInset + 16, kHeight - kInset}}));
    return s;
}

// A stem with two bowls on its right, the lower one fuller.
std::vector<Contour> betaPaths(Vec at) {
    Contour line{{at.x, at.y + 26}, {at.x, at.y + 6}};
    const Contour upper = arc({at.x + 6, at.y + 6}, 6, 6, 180, -90);
    const Contour lower = arc({at.x + 7, at.y + 19}, 8, 7, 90, -180);
    line.insert(line.end(), upper.begin(), upper.end());
    line.insert(line.end(), lower.begin(), lower.end());
    return {line};
}

void paintBadge(Canvas& canvas) {
    canvas.body(tag(), kPanel, 4);
    canvas.fill(circle({kInset + 12, kHeight / 2.0}, 4), outlineOf(kPanel));
    canvas.inkLine(betaPaths({44, 8}), 5, kTitle);
    canvas.inkLine({{{64, 30}, {78, 30}}, {{64, 22}, {74, 22}}}, 4, kTitle);
}

}  // namespace

void addBadgeSprites(SpriteSink& sink) {
    sink.add({.name = "sprite_steam_beta",
              .width = kWidth,
              .height = kHeight,
              .xorigin = 0,
              .yorigin = kHeight / 2.0,
              .box = {kInset, kInset, kWidth - kInset, kHeight - kInset},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintBadge(c); }});
}

}  // namespace art
