// The floors. A tile is a surface piece placed at room y 64 and a fill piece at y 319; the room's ground line
// (y 368) thus falls 49 px into the fill piece. The surface piece is the scenery standing on the ground, the
// fill piece the ground itself, its top band the walking surface.
#include "art/Families.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/Geometry.hpp"
#include "art/Raster.hpp"
#include "art/Style.hpp"

namespace art {

namespace {

constexpr int kPiece = 256;
constexpr int kGap = 32;
// A gutter before, between and after the two rows of pieces: 32 + 288 * 2 = 608.
constexpr int kSheetHeight = kGap + (kPiece + kGap) * 2;
constexpr double kWalkLine = 49;  // in the fill piece

constexpr Rgba kMortar = rgb(60, 62, 74);

// One gutter leads and another follows each piece, so two variants need 608 px and one needs 320.
int sheetWidth(int variants) {
    return kGap + (kPiece + kGap) * variants;
}

// Variants count from 0: the first starts at x 32, the second at 320. extrudeSheet takes its
// columns from here too, so painting and extruding agree on where a piece lies.
double pieceLeft(int variant) {
    return kGap + (kPiece + kGap) * variant;
}

// The second row's top, 320. extrudeSheet works out the same number for its row 1, so a change to
// the row layout has to be made in both places.
constexpr double kFillTop = kGap + kPiece + kGap;

// Takes the four edges, not a position and a size.
Shape box(double left, double top, double right, double bottom) {
    return polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// ---------------------------------------------------------------- forest

// A bush on the ground line; round lobes with the house light and outline.
void bush(Canvas& c, double cx, double base, double r) {
    // The three lobes reach equally far down, 0.2 r below base (6.8 px for r 34), so the bush has
    // no floating side. That part lies in the gutter, where extrudeEdges later writes over it.
    Shape body = circle({cx, base - r * 0.8}, r);
    body.add(circle({cx - r * 0.8, base - r * 0.5}, r * 0.7));
    body.add(circle({cx + r * 0.8, base - r * 0.5}, r * 0.7));
    c.body(body, kGreen, 6);
    c.outline(body, kGreen);
}

void grassTufts(Canvas& c, double left, double base, int count, std::uint32_t seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        // Multiplying before the integer division spreads the tufts evenly: for count 6 the steps
        // are 0, 38, 77, 116, 154 and 193, each then pushed right by 0 to 9 px.
        const double x = left + 12 + (kPiece - 24) * i / count + dice.next() % 10;
        const double h = 10 + dice.next() % 10;
        const Shape blade = polygon({{x - 5, base}, {x, base - h}, {x + 5, base}});
        c.fill(blade, kGreenLight);
        c.outline(blade, kGreenLight, 2);
    }
}

void forestSurface(Canvas& c, int variant) {
    const double left = pieceLeft(variant);
    // y 288, just past the piece's last pixel row, so what stands on it touches the piece's lower
    // edge.
    const double base = kGap + kPiece;
    if (variant == 0) {
        bush(c, left + 70, base, 34);
        grassTufts(c, left + 120, base, 5, 11);
    } else {
        bush(c, left + 180, base, 26);
        grassTufts(c, left, base, 6, 23);
    }
}

void forestFill(Canvas& c) {
    const double l = kGap, t = kFillTop, r = kGap + kPiece, b = kFillTop + kPiece;
    // Later fills cover earlier ones: earth over the whole piece, then the dark line centred on
    // the walking line, the grass above it and the light strip on top.
    c.fill(box(l, t, r, b), Paint::linear({0, t}, kEarth, {0, b}, scaled(kEarth, 0.7f)));
    c.fill(box(l, t + kWalkLine - 4, r, t + kWalkLine + 4), outlineOf(kEarth));
    c.fill(box(l, t, r, t + kWalkLine - 4), Paint::linear({0, t}, kGreenLight, {0, t + kWalkLine}, kGreen));
    c.fill(box(l, t, r, t + 6), lightOf(kGreenLight));
    Dice dice(5);
    for (int i = 0; i < 9; ++i) {
        const double x = l + 16 + dice.next() % (kPiece - 32);
        // Centres start 73 px down and pebbles are at most 6 px high from the centre, so they stay
        // clear of the dark line, which ends at 53. Sideways, 16 to 239 px with a radius of at
        // most 11 keeps them inside the piece.
        const double y = t + kWalkLine + 24 + dice.next() % (kPiece - 72);
        const Shape pebble = ellipse({x, y}, 7 + dice.next() % 5, 4 + dice.next() % 3);
        c.fill(pebble, scaled(kEarth, 1.25f));
        c.outline(pebble, kEarth, 2);
    }
}

void paintForestTiles(Canvas& c) {
    forestSurface(c, 0);
    forestSurface(c, 1);
    forestFill(c);
}

// ---------------------------------------------------------------- dungeon

void brickRows(Canvas& c, double l, double t, double r, double b, double rowHeight, Rgba stone) {
    // The mortar goes down first and shows through wherever no brick covers it; the joints are
    // never drawn themselves.
    c.fill(box(l, t, r, b), kMortar);
    int row = 0;
    for (double y = t; y < b; y += rowHeight, ++row) {
        // Odd rows start half a brick to the left. In a 256 px piece they begin and end with a 29
        // px half brick, and the two halves make one 58 px brick where pieces meet.
        const double shift = row % 2 ? 32 : 0;
        for (double x = l - shift; x < r; x += 64) {
            const double x0 = std::max(l, x + 3), x1 = std::min(r, x + 61);
            // Skips a column whose clipped brick has no width, as when less than 3 px remain
            // before r.
            if (x1 <= x0) continue;
            // The last row is cut at b: the dungeon fill has 207 px of wall in rows of 48, which
            // leaves 15 px for the fifth.
            const Shape brick = roundBox(x0, y + 3, x1, std::min(b, y + rowHeight - 3), 4);
            // A light brick every third column, moved along by one each row so they run
            // diagonally. The column comes from the sheet's x, not from l, and the cast turns the
            // -0.5 of a row starting at x -32 into 0.
            c.fill(brick, (row + static_cast<int>(x / 64)) % 3 ? stone : kStoneLight);
            c.fill(box(x0 + 2, y + 4, x1 - 2, y + 8), withAlpha(lightOf(stone), 0.6f));
        }
    }
}

void torch(Canvas& c, double cx, double top) {
    const Shape holder = roundBox(cx - 8, top + 40, cx + 8, top + 80, 4);
    c.fill(holder, kMortar);
    c.outline(holder, kStone);
    // The glow lies over the holder and under the flame. It fades to nothing at 30 px, the
    // circle's own radius, so no rim shows.
    c.fill(circle({cx, top + 28}, 30),
           Paint::radial({cx, top + 28}, 30, withAlpha(kTorch, 0.5f), withAlpha(kTorch, 0)));
    const Shape flame = polygon({{cx - 10, top + 40}, {cx, top + 8}, {cx + 10, top + 40}});
    c.fill(flame, kTorch);
    c.outline(flame, kTorch, 2);
}

void dungeonSurface(Canvas& c) {
    const double l = kGap, t = kGap;
    brickRows(c, l, t, l + kPiece, t + kPiece, 32, kStone);
    torch(c, l + kPiece / 2.0, t + 96);
}

void dungeonFill(Canvas& c) {
    const double l = kGap, t = kFillTop, r = kGap + kPiece, b = kFillTop + kPiece;
    // Mortar under the whole piece first: painted finer or coarser than its size, the slab's lower edge and
    // the bricks' upper one share a texel, which neither covers alone.
    c.fill(box(l, t, r, b), kMortar);
    brickRows(c, l, t + kWalkLine, r, b, 48, scaled(kStone, 0.8f));
    const Shape slab = box(l, t, r, t + kWalkLine);
    c.fill(slab, Paint::linear({0, t}, kStoneLight, {0, t + kWalkLine}, kStone));
    c.fill(box(l, t + kWalkLine - 5, r, t + kWalkLine), outlineOf(kStone));
    c.fill(box(l, t, r, t + 5), lightOf(kStoneLight));
}

void paintDungeonTiles(Canvas& c) {
    dungeonSurface(c);
    dungeonFill(c);
}

// The dungeon's ground below the floor line: mortar-jointed stone that darkens with depth.
void paintDungeonGround(Canvas& c) {
    brickRows(c, 0, 0, kPiece, kPiece, 48, scaled(kStone, 0.75f));
    // Both ends of the gradient are kMortar and only the alpha changes, so the bricks sink into
    // the colour of their own joints.
    c.fill(box(0, 0, kPiece, kPiece), Paint::linear({0, 0}, withAlpha(kMortar, 0), {0, kPiece}, kMortar),
           0.7);
}

// ---------------------------------------------------------------- backdrops

constexpr int kBackW = 640, kBackH = 360;

// Fills from a jagged ridge down past the canvas's lower edge. Ridge points lie every 80 px,
// between base - (amp - 1) and base; amp must be at least 1, as its whole part is the divisor of
// the remainder.
void hills(Canvas& c, double base, double amp, Rgba tone, std::uint32_t seed) {
    Dice dice(seed);
    Contour ridge;
    ridge.push_back({-1, kBackH + 1.0});
    for (int x = 0; x <= kBackW; x += 80)
        ridge.push_back(
            {static_cast<double>(x), base - static_cast<double>(dice.next() % static_cast<int>(amp))});
    ridge.push_back({kBackW + 1.0, kBackH + 1.0});
    c.fill(polygon(ridge), tone);
}

void paintForestBackdrop(Canvas& c, int) {
    c.fill(box(0, 0, kBackW, kBackH), Paint::linear({0, 0}, kSkyTop, {0, kBackH}, kSkyLow));
    const Shape cloud = ellipse({150, 80}, 60, 18).add(ellipse({190, 68}, 40, 20));
    c.fill(cloud, withAlpha(kWhiteTone, 0.8f));
    c.fill(ellipse({480, 120}, 50, 14), withAlpha(kWhiteTone, 0.7f));
    // The far range comes first. Its ridge points lie at y 191 to 250 and the near range's at 261
    // to 300, so a strip of the far one stays in view.
    hills(c, 250, 60, mix(kSkyLow, kGreen, 0.35f), 3);
    hills(c, 300, 40, mix(kSkyLow, kGreen, 0.6f), 7);
}

void paintDungeonBackdrop(Canvas& c, int) {
    c.fill(box(0, 0, kBackW, kBackH), Paint::linear({0, 0}, kMortar, {0, kBackH}, scaled(kMortar, 0.6f)));
    // Arches start at x 60, 240, 420 and 600; the canvas edge cuts the last. A corner radius of
    // 45, half the width, makes the top a half circle.
    for (double x = 60; x < kBackW; x += 180) {
        const Shape arch = roundBox(x, 90, x + 90, kBackH + 10, 45);
        c.fill(arch, scaled(kMortar, 0.5f));
        c.fill(circle({x + 45, 70}, 40),
               Paint::radial({x + 45, 70}, 40, withAlpha(kTorch, 0.25f), withAlpha(kTorch, 0)));
    }
}

// Pieces are cut from the sheet and drawn scaled, so the renderer's filter reads a pixel or two past a
// piece's edge: the gutters repeat each piece's edge pixels so that reading finds the piece itself rather
// than the transparent gap, which showed as thin light seams between neighbouring pieces. A sheet painted
// at a scale that puts a piece's edge inside a texel repeats the last whole texel over that one too, so
// the piece stays opaque to its edge.
void extrudeEdges(eng::Image& image, double scale, double pieceLeft, double pieceTop) {
    const int reach = static_cast<int>(std::floor(kGap / 2 * scale));
    const int left = static_cast<int>(std::ceil(pieceLeft * scale));
    const int top = static_cast<int>(std::ceil(pieceTop * scale));
    const int right = static_cast<int>(std::floor((pieceLeft + kPiece) * scale)) - 1;
    const int bottom = static_cast<int>(std::floor((pieceTop + kPiece) * scale)) - 1;
    auto copy = [&image](int fromX, int fromY, int toX, int toY) {
        if (toX < 0 || toY < 0 || toX >= image.width || toY >= image.height) return;
        const std::uint8_t* from = image.pixel(fromX, fromY);
        std::copy(from, from + 4, image.pixel(toX, toY));
    };
    for (int y = top; y <= bottom; ++y)
        for (int d = 1; d <= reach; ++d) {
            copy(left, y, left - d, y);
            copy(right, y, right + d, y);
        }
    for (int x = left - reach; x <= right + reach; ++x)
        for (int d = 1; d <= reach; ++d) {
            copy(std::clamp(x, 0, image.width - 1), top, x, top - d);
            copy(std::clamp(x, 0, image.width - 1), bottom, x, bottom + d);
        }
}

void extrudeSheet(Canvas& c, int variants) {
    for (int row = 0; row < 2; ++row)
        for (int v = 0; v < variants; ++v)
            extrudeEdges(c.image(), c.scale(), pieceLeft(v), kGap + (kPiece + kGap) * row);
}

SpriteDef tileSheet(const char* name, int variants, void (*paint)(Canvas&)) {
    const int w = sheetWidth(variants);
    return {.name = name,
            .width = w,
            .height = kSheetHeight,
            .xorigin = 0,
            .yorigin = 0,
            .box = {0, 0, static_cast<double>(w), static_cast<double>(kSheetHeight)},
            .frames = 1,
            .paint =
                [paint, variants](Canvas& c, int) {
                    paint(c);
                    extrudeSheet(c, variants);
                },
            .shown = Shown::InFloorView};
}

SpriteDef backdrop(const char* name, void (*paint)(Canvas&, int)) {
    return {.name = name,
            .width = kBackW,
            .height = kBackH,
            .xorigin = 0,
            .yorigin = 0,
            .box = {0, 0, kBackW, kBackH},
            .frames = 1,
            .paint = paint,
            .shown = Shown::AcrossWindow};
}

}  // namespace

void addWorldSprites(SpriteSink& sink) {
    sink.add(tileSheet("sprite_tiles_forest", 2, paintForestTiles));
    sink.add(tileSheet("sprite_tiles_dungeon", 1, paintDungeonTiles));
    sink.add(backdrop("sprite_backdrop_forest", paintForestBackdrop));
    sink.add(backdrop("sprite_backdrop_dungeon", paintDungeonBackdrop));
    // A picture of its own, not cut from a sheet, so it starts at 0, 0 and has no gutters.
    sink.add({.name = "sprite_ground_dungeon",
              .width = kPiece,
              .height = kPiece,
              .xorigin = 0,
              .yorigin = 0,
              .box = {0, 0, kPiece, kPiece},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintDungeonGround(c); }});
}

}  // namespace art
