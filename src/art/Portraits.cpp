// Portraits of the enemy kinds for the training grid, bosses included: one head per kind, each with its
// own silhouette and dominant colour.
#include <cmath>
#include <iterator>
#include <numbers>

#include "art/Families.hpp"
#include "art/ItemsDraw.hpp"

namespace art {

namespace {

// Side of a square portrait frame in pixels. The faces below are drawn around (0, 0) in their own
// units and are fitted to the frame in addSheet.
constexpr int kPortrait = 96;

void eyes(Pen& p, Vec a, double ra, Vec b, double rb) {
    // Both eyes form one shape, so where they touch they share a single outline instead of cutting
    // into each other.
    p.body(circle(a, ra).add(circle(b, rb)), kCloth);
    // The pupils scale with the eye, 4.05 for a radius of 9, but their shift to the lower right is
    // fixed, so small eyes look further aside than large ones.
    p.flat(circle(a + Vec{1.5, 1}, ra * 0.45).add(circle(b + Vec{1.5, 1}, rb * 0.45)), kPigEye);
}

// Also the base layer for bombie, zooker and pilot, which paint their gear over it. Moving the
// eyes or the mouth here shifts them under that gear too.
void zombieHead(Pen& p) {
    p.body(ellipse({0, 0}, 34, 32), kZombieSkin, 6);
    eyes(p, {-10, -6}, 9, {14, -8}, 6.5);
    p.line({{{-12, 16}, {14, 14}}}, 3, scaled(kZombieSkin, 0.5f));
    p.line({{{-6, 11}, {-6, 20}}, {{2, 10}, {2, 19}}, {{10, 10}, {10, 18}}}, 2, scaled(kZombieSkin, 0.5f));
}

void skull(Pen& p, double r, Rgba bone) {
    // Nearly everything scales with r; only the 4 px lift of the cranium and the width of the
    // teeth are fixed. For r = 24 the jaw spans 14.4 to each side and ends at y 25.2.
    p.body(circle({0, -4}, r).add(roundBox(-r * 0.6, 0, r * 0.6, r * 1.05, r * 0.25)), bone, r * 0.18);
    // The sockets are 0.38 r from the middle with radius 0.26 r, which leaves 0.12 r of bone on
    // each side of the centre line.
    p.flat(circle({-r * 0.38, -r * 0.05}, r * 0.26).add(circle({r * 0.38, -r * 0.05}, r * 0.26)), kInk);
    p.flat(polygon({{0, r * 0.3}, {-r * 0.1, r * 0.5}, {r * 0.1, r * 0.5}}), kInk);
    // Five teeth at steps of 0.2 r, each 2.4 wide. For r = 24 their centres are at -9.6, -4.8, 0,
    // 4.8 and 9.6.
    for (int i = -2; i <= 2; ++i)
        p.flat(roundBox(i * r * 0.2 - 1.2, r * 0.72, i * r * 0.2 + 1.2, r * 1.0, 1), scaled(bone, 0.6f));
}

void skeletonlet(Pen& p) {
    skull(p, 24, kBone);
}

void skelington(Pen& p) {
    // The horns are mirrored and painted before the skull, so the skull covers their roots.
    p.body(taper(bend({-22, -26}, {-40, -40}, {-34, -62}), 14, 2)
               .add(taper(bend({22, -26}, {40, -40}, {34, -62}), 14, 2)),
           scaled(kBone, 0.9f), 2);
    skull(p, 34, kBone);
}

void boner(Pen& p) {
    skull(p, 30, kBone);
    p.body(capsule({-30, -30}, {30, -34}, 12), rgb(206, 52, 52));
    p.body(capsule({26, 30}, {44, 8}, 7).add(circle({46, 4}, 6)).add(circle({42, 2}, 6)), kBone);
}

void ninja(Pen& p) {
    p.body(ellipse({0, 0}, 35, 33), rgb(54, 52, 70), 5);
    p.body(roundBox(-26, -14, 28, 4, 8), kZombieSkin);
    // The eyes come after the strip of skin they sit on; the headband and its loose end follow on
    // top of the hood.
    eyes(p, {-10, -5}, 6, {14, -5}, 6);
    p.body(capsule({-34, -20}, {34, -20}, 7), rgb(206, 52, 52));
    p.body(taper({{-34, -20}, {-48, -6}}, 7, 3), rgb(206, 52, 52));
}

void bombie(Pen& p) {
    zombieHead(p);
    // This strap hides the zombie's own eyes, which lie within x -19 to 20.5 and y -15 to 3, so
    // the goggle glasses can take their place.
    p.body(roundBox(-30, -18, 32, 4, 10), rgb(90, 96, 84));
    p.body(circle({-12, -7}, 8).add(circle({14, -7}, 8)), rgb(240, 180, 60));
    p.body(circle({0, 14}, 9), rgb(90, 96, 84));
    p.body(circle({30, 26}, 12), kInk, 3);
    // The fuse starts at the upper rim of the bomb, whose top is at y 26 - 12 = 14, and ends
    // beside the spark drawn last.
    p.line({bend({34, 14}, {38, 6}, {44, 6})}, 3, kEarth);
    p.flat(star({45, 5}, 6, 6, 3), kYellow);
}

void zooker(Pen& p) {
    zombieHead(p);
    p.body(dome({0, -12}, 36, 26), rgb(106, 124, 62), 4);
    p.body(roundBox(-46, 22, 46, 38, 5), rgb(108, 124, 70), 3);
}

void pilot(Pen& p) {
    zombieHead(p);
    p.body(dome({0, -10}, 36, 28).add(ellipse({-28, 6}, 9, 14)), rgb(140, 92, 56), 4);
    p.body(ring({-8, -20}, 10, 5).add(ring({14, -20}, 10, 5)), rgb(170, 170, 180));
    // The lenses have the same radius as the holes of the rings, 5, so they fill them exactly.
    p.flat(circle({-8, -20}, 5).add(circle({14, -20}, 5)), rgb(170, 220, 240));
}

void hog(Pen& p) {
    const Rgba hide = rgb(132, 94, 72);
    // Ears first, then head, snout, nostrils and tusks: each layer overlaps the one it grows from.
    p.body(polygon({{-30, -20}, {-20, -44}, {-8, -26}}).add(polygon({{30, -20}, {20, -44}, {8, -26}})), hide);
    p.body(ellipse({0, 0}, 36, 30), hide, 6);
    p.body(ellipse({0, 12}, 16, 12), rgb(196, 142, 120), 2);
    p.flat(circle({-5, 12}, 3).add(circle({5, 12}, 3)), rgb(70, 40, 30));
    p.body(
        taper(bend({-14, 20}, {-22, 12}, {-20, 0}), 7, 2).add(taper(bend({14, 20}, {22, 12}, {20, 0}), 7, 2)),
        kBone);
    p.flat(circle({-14, -8}, 4).add(circle({14, -8}, 4)), rgb(230, 60, 40));
}

void woodie(Pen& p) {
    const Rgba bark = rgb(150, 104, 62);
    p.body(roundBox(-28, -34, 28, 36, 12), bark, 5);
    // Centred on the trunk's top edge at y -34, so the block looks cut off and seen slightly from
    // above.
    p.flat(ellipse({0, -34}, 24, 7), rgb(220, 180, 120));
    p.line({{{-16, 10}, {-12, 30}}, {{14, 14}, {12, 30}}}, 2, scaled(bark, 0.7f));
    eyes(p, {-9, -8}, 7, {11, -8}, 7);
    p.body(lens({-4, -36}, {-22, -52}, 12).add(lens({6, -36}, {20, -54}, 12)), kGreenLight);
}

void shroomie(Pen& p) {
    p.body(roundBox(-16, -6, 16, 32, 10), rgb(240, 226, 200), 3);
    const Shape cap = dome({0, -4}, 40, 34);
    p.body(cap, rgb(214, 56, 56), 6);
    // The spots are clipped to the cap, so one close to its edge cannot spill onto the stem or the
    // background.
    for (const Vec c : {Vec{-18, -16}, Vec{8, -26}, Vec{24, -10}})
        p.clipped(circle(c, 7), cap, kCloth);
    eyes(p, {-7, 12}, 5, {8, 12}, 5);
}

void hedgehog(Pen& p) {
    Shape spines;
    for (int i = 0; i < 9; ++i) {
        // Nine spines run from 20 to 180 degrees in steps of 20. The right-hand side stays free
        // for the face: i = 0 points up and right, i = 8 straight left from (-26, 4) to (-46, 4).
        const double a = (20 + 160.0 * i / 8) * std::numbers::pi / 180;
        spines.add(taper({{26 * std::cos(a), 4 - 26 * std::sin(a)}, {46 * std::cos(a), 4 - 46 * std::sin(a)}},
                         14, 1));
    }
    // All spines are one shape with a common outline, painted before the body so that it overlaps
    // their inner ends.
    p.body(spines, rgb(110, 82, 62), 2);
    p.body(ellipse({0, 6}, 32, 26), rgb(150, 112, 84), 5);
    p.body(ellipse({6, 14}, 18, 14), rgb(236, 206, 170), 2);
    p.flat(circle({6, 10}, 4), kPigEye);
    eyes(p, {-8, -2}, 5, {18, -2}, 5);
}

void stomper(Pen& p) {
    p.body(roundBox(-40, 4, 40, 34, 8), kStone, 4);
    p.flat(circle({-24, 19}, 5).add(circle({24, 19}, 5)), kTorch);
    // The glass has radius 34, between the ring's 32 and 36, so the metal ring painted later
    // covers its edge. The highlight comes last to lie in front of the contents.
    p.flat(circle({0, -10}, 34), withAlpha(kBlueLight, 0.5f));
    p.body(puffs({{-12, -16}, {4, -22}, {16, -12}, {-4, -6}, {12, 0}, {-16, -2}}, 12), rgb(240, 150, 170), 4);
    p.body(ring({0, -10}, 36, 32), rgb(190, 200, 216));
    p.flat(ellipse({-16, -28}, 6, 10, -30), withAlpha(kWhiteTone, 0.7f));
}

void pumpkinBoss(Pen& p) {
    const Rgba orange = rgb(242, 142, 40);
    const Shape pumpkin = ellipse({0, 4}, 44, 36);
    p.body(pumpkin, orange, 6);
    for (double x : {-18.0, 18.0})
        p.clipped(ellipse({x, 4}, 7, 36).hole(arc({x, 4}, 4, 34, 0, 360)), pumpkin, scaled(orange, 0.8f));
    p.body(taper(bend({0, -30}, {2, -44}, {12, -48}), 12, 7), kGreen);
    const Rgba glow = kYellow;
    p.body(polygon({{-26, -8}, {-8, -4}, {-18, 8}}).add(polygon({{26, -8}, {8, -4}, {18, 8}})), glow);
    p.body(
        polygon({{-28, 16}, {-16, 22}, {-8, 16}, {0, 24}, {8, 16}, {16, 22}, {28, 16}, {16, 32}, {-16, 32}}),
        glow);
}

using Face = void (*)(Pen& p);

// In the order of the portrait frames the enemy catalogue names.
constexpr Face kEnemyFaces[] = {skeletonlet, zombieHead, ninja,    bombie,     zooker, pilot,   hog,
                                woodie,      shroomie,   hedgehog, skelington, boner,  stomper, pumpkinBoss};

// Frame i of the sheet shows faces[i], so count must not exceed the table's length. Only the
// pointer is captured, which means the table has to outlive the sprite; kEnemyFaces does, as it
// has static storage.
void addSheet(SpriteSink& sink, const char* name, int side, const Face* faces, int count) {
    const double half = side / 2.0;
    sink.add({.name = name,
              .width = side,
              .height = side,
              .xorigin = half,
              .yorigin = half,
              .box = {4, 4, side - 4.0, side - 4.0},
              .frames = count,
              .paint = [faces, side](Canvas& c, int frame) {
                  // The face is picked here from the sheet's frame, so the inner painter ignores
                  // its own number. A side of 96 passes 84 as the size to fit.
                  paintFitted(
                      c, [face = faces[frame]](Pen& p, int) { face(p); }, 0, side - 12.0);
              }});
}

}  // namespace

void addPortraitSprites(SpriteSink& sink) {
    // The count comes from the table, so a new face adds a frame. Insert one in the middle and the
    // frames after it move.
    addSheet(sink, "sprite_enemy_portraits", kPortrait, kEnemyFaces, std::size(kEnemyFaces));
}

}  // namespace art
