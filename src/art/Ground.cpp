// The forest ground below the floor line. The camera stretches it across the whole view, so it varies only
// downward: a grass lip, its shadow, then layered earth that darkens with depth.
#include "art/Families.hpp"

namespace art {

namespace {

constexpr int kTile = 256;

Shape band(double top, double bottom) {
    return polygon({{-1, top}, {kTile + 1.0, top}, {kTile + 1.0, bottom}, {-1, bottom}});
}

void paintForestGround(Canvas& canvas) {
    const Rgba deep = scaled(kEarth, 0.62f);
    canvas.fill(band(0, kTile + 1), Paint::linear({0, 30}, kEarth, {0, kTile}, deep));
    // Strata: a darker seam with a light edge above it, thinning out with depth.
    const double seams[] = {70, 118, 170, 222};
    for (int i = 0; i < 4; ++i) {
        const double y = seams[i];
        const double h = 7 - i;
        canvas.fill(band(y, y + h), withAlpha(outlineOf(kEarth), 0.45f));
        canvas.fill(band(y - 2, y), withAlpha(lightOf(kEarth), 0.5f));
    }
    canvas.fill(band(24, 36), withAlpha(outlineOf(kEarth), 0.55f));
    canvas.fill(band(0, 26), Paint::linear({0, 0}, kGreen, {0, 26}, shadeOf(kGreen)));
    canvas.fill(band(0, 9), kGreenLight);
    canvas.fill(band(0, 3), lightOf(kGreenLight));
    canvas.fill(band(26, 29), outlineOf(kGreen));
}

}  // namespace

void addGroundSprites(SpriteSink& sink) {
    sink.add({.name = "sprite_ground_forest",
              .width = kTile,
              .height = kTile,
              .xorigin = 0,
              .yorigin = 0,
              .box = {0, 0, kTile, kTile},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintForestGround(c); }});
}

}  // namespace art
