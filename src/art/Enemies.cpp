// The enemies' body parts, drawn like the pig's: each part around the joint the rig places it at (the body
// around its centre, a leg around its hip, eyes and snouts around their middles, hats and trousers around
// the body's centre), facing right, on the ball body of radius 42. A kind's legs reach from the hip, 36 px
// below the centre, down to its ground line, so their lengths follow each kind's standing height. Every kind
// has its own silhouette and dominant tone: green undead, bone-white skeletons, a red-capped mushroom, a
// bark-brown log, a spiny hedgehog, a dark boar.
#include <string>

#include "art/Families.hpp"
#include "art/ItemsDraw.hpp"

namespace art {

namespace {

constexpr double kR = 42;
constexpr double kHip = 36;
constexpr Rgba kRagsDark = scaled(kRags, 0.8f);
constexpr Rgba kMouth = rgb(70, 40, 52);
constexpr Rgba kSocket = rgb(54, 44, 60);
constexpr Rgba kGlow = rgb(255, 120, 90);
constexpr Rgba kCapRed = rgb(206, 52, 64);
constexpr Rgba kStem = rgb(240, 226, 196);
constexpr Rgba kBark = rgb(150, 104, 62);
constexpr Rgba kLeaf = kGreenLight;
constexpr Rgba kSpines = rgb(96, 70, 54);
constexpr Rgba kHedgeFace = rgb(222, 190, 150);
constexpr Rgba kHogHide = rgb(120, 78, 62);
constexpr Rgba kTusk = rgb(250, 244, 226);
constexpr Rgba kBombBlack = rgb(64, 60, 76);

// ---- bodies ---------------------------------------------------------------------------------------------

void stitches(Pen& p, Vec from, Vec to) {
    p.line({{from, to}}, 3, kMouth);
    const Vec d = to - from;
    for (int i = 1; i <= 3; ++i) {
        const Vec m = from + d * (i / 4.0);
        p.line({{{m.x - 4, m.y - 4}, {m.x + 4, m.y + 4}}}, 2, kMouth);
    }
}

void rags(Pen& p) {
    p.body(
        polygon({{-44, 8}, {44, 8}, {40, 30}, {28, 24}, {18, 40}, {4, 30}, {-10, 42}, {-22, 28}, {-40, 30}}),
        kRags, 3);
    p.line({{{-20, 14}, {-14, 30}}, {{14, 14}, {20, 28}}}, 3, kRagsDark);
}

void zombieBody(Pen& p, int) {
    p.body(circle({0, 0}, kR), kZombieSkin, 7);
    rags(p);
    stitches(p, {-30, -18}, {-8, -30});
    p.line({{{16, 14}, {34, 10}}}, 3, kMouth);
}

void zombieHead(Pen& p, int) {
    p.body(circle({0, 0}, kR), kZombieSkin, 7);
    stitches(p, {-30, -18}, {-8, -30});
    p.body(ellipse({-4, 38}, 24, 8), kBlood);
}

void zombieHeadless(Pen& p, int) {
    p.body(circle({0, 6}, 38), kZombieSkin, 6);
    rags(p);
    p.body(ellipse({0, -30}, 20, 7), kBlood);
    p.flat(ellipse({0, -30}, 8, 3), kBone);
}

// The head poking out of a mound of earth.
void zombieHeadSpawn(Pen& p, int) {
    p.body(dome({0, -4}, 34, 30), kZombieSkin, 5);
    p.flat(ellipse({14, -16}, 4, 6), rgb(230, 60, 40));
    p.flat(ellipse({26, -16}, 4, 6), rgb(230, 60, 40));
    p.body(puffs({{-30, 4}, {-12, 0}, {8, 2}, {28, 4}, {-40, 10}, {40, 10}}, 12), kEarth, 3);
}

// Only its box counts: the bomber is touched by its whole body, head to feet, not by its round middle.
void bomberMask(Pen& p, int) {
    p.flat(roundBox(-40, -44, 40, 58, 8), kZombieSkin);
}

void skeletonBody(Pen& p, double r, Rgba tone) {
    p.body(circle({0, 0}, r), tone, 7);
    // A grin of teeth under the eye sockets, ribs across the lower half.
    p.body(roundBox(8, 6, 34, 18, 4), scaled(tone, 0.9f), 0);
    p.line({{{16, 6}, {16, 18}}, {{24, 6}, {24, 18}}}, 2, kSocket);
    p.line({{{-26, 16}, {4, 16}}, {{-24, 26}, {2, 26}}, {{-18, 35}, {0, 35}}}, 4, scaled(tone, 0.7f));
}

void bigSkeleton(Pen& p, int) {
    skeletonBody(p, kR, kBone);
}

void smallSkeleton(Pen& p, int) {
    skeletonBody(p, kR, mix(kBone, kBlueLight, 0.25f));
    p.line({{{-30, -24}, {-14, -10}}}, 3, kSocket);  // a crack in the skull
}

// The thrower carries a sash of spare bones.
void throwerBody(Pen& p, int) {
    skeletonBody(p, kR, mix(kBone, kDarkPink, 0.2f));
    p.body(taper({{-34, -24}, {36, 26}}, 12, 12), kRags, 0);
    for (int i = 0; i < 3; ++i)
        p.body(capsule({-18.0 + 18 * i, -10.0 + 12 * i}, {-8.0 + 18 * i, -16.0 + 12 * i}, 7), kBone);
}

// A red spotted cap over a small pale stem body.
void shroomieBody(Pen& p, int) {
    p.body(ellipse({0, 10}, 30, 30), kStem, 5);
    Shape cap = dome({0, -4}, 56, 48);
    p.body(cap, kCapRed, 7);
    for (const Vec s : {Vec{-30, -20}, Vec{0, -36}, Vec{26, -18}, Vec{-8, -14}})
        p.flat(circle(s, 7), kCloth);
}

// A stump with bark rings and a sprouting twig.
void woodieBody(Pen& p, int) {
    p.body(roundBox(-38, -42, 38, 42, 16), kBark, 6);
    p.line({{{-24, -30}, {-22, 30}}, {{-6, -36}, {-4, 20}}, {{-30, 10}, {-18, 34}}}, 3, scaled(kBark, 0.7f));
    p.body(ellipse({0, -42}, 36, 8), mix(kBark, kStem, 0.5f), 0);
    p.line({{{6, -44}, {14, -62}}}, 4, kBark);
    p.body(lens({14, -62}, {30, -74}, 14), kLeaf);
}

void hedgehogBody(Pen& p, int) {
    Shape spines = star({-6, -4}, 16, 50, 34, 150);
    p.body(spines, kSpines, 0);
    p.body(circle({0, 0}, 36), scaled(kSpines, 1.15f), 5);
    p.body(ellipse({20, 10}, 22, 20), kHedgeFace, 4);
}

// A dark boar with a bristly ridge and tusks.
void hogBody(Pen& p, int) {
    p.body(star({-10, -30}, 7, 22, 12, 100), scaled(kHogHide, 0.7f), 0);
    p.body(circle({0, 0}, kR), kHogHide, 7);
    p.body(taper({{30, 18}, {36, 4}, {30, -4}}, 7, 2), kTusk);
    p.flat(ellipse({-16, 18}, 16, 10), scaled(kHogHide, 1.15f));
}

// ---- legs, eyes, snouts, ears -------------------------------------------------------------------------

// A leg hanging `length` px from its hip at the origin, its foot pointing forward.
void leg(Pen& p, double length, double width, Rgba tone, Rgba foot) {
    p.body(capsule({0, 0}, {0, length - 4}, width), tone);
    p.body(ellipse({5, length - 2}, width * 0.8 + 2, 6), foot);
}

void boneLeg(Pen& p, double length, double width) {
    leg(p, length, width, kBone, kBone);
    p.body(circle({0, length * 0.5}, width * 0.6), kBone);
}

void eye(Pen& p, Rgba ball, Rgba pupil, double r) {
    p.body(circle({0, 0}, r), ball);
    p.flat(circle({1.5, 0}, r * 0.45), pupil);
}

void zombieEar(Pen& p, int) {
    Shape ear = polygon({{-12, 0}, {-2, -30}, {4, -30}, {12, 0}});
    p.body(ear, kZombieSkin);
    p.flat(polygon({{4, -30}, {12, -22}, {8, -16}}), kRags);  // a torn tip
}

void hogEar(Pen& p, int) {
    p.body(polygon({{-12, 0}, {0, -30}, {12, 0}}), kHogHide);
    p.flat(polygon({{-6, -2}, {0, -20}, {6, -2}}), kRedLight);
}

void snout(Pen& p, Rgba tone, double w, double h) {
    p.body(ellipse({0, 0}, w, h), tone);
    p.flat(ellipse({-w * 0.35, 0}, 2.2, 3.5), outlineOf(tone));
    p.flat(ellipse({w * 0.35, 0}, 2.2, 3.5), outlineOf(tone));
}

// ---- hats and worn pieces -----------------------------------------------------------------------------

void zombieHat(Pen& p, int which) {
    switch (which) {
        case 0:  // a battered top hat
            p.body(roundBox(-22, -92, 22, -40, 4), kInk, 3);
            p.body(roundBox(-36, -46, 36, -36, 4), kInk);
            p.flat(roundBox(-22, -54, 22, -46, 0), kRags);
            break;
        case 1:  // a knitted cap
            p.body(dome({0, -30}, 44, 34), kRags, 4);
            p.body(circle({0, -66}, 9), kRagsDark);
            break;
        case 2:  // a nail through the skull
            p.body(capsule({-18, -64}, {8, -28}, 6), kSteel);
            p.body(ellipse({-18, -64}, 10, 4, -30), kSteel);
            break;
        case 3:  // a party hat
            p.body(polygon({{-24, -38}, {24, -38}, {4, -96}}), kYellow, 3);
            p.flat(circle({4, -98}, 6), kRed);
            break;
        case 4:  // a bandage wrap
            p.body(taper({{-40, -24}, {0, -44}, {40, -26}}, 14, 14), kCloth);
            p.line({{{-10, -42}, {-4, -30}}}, 2, kBlood);
            break;
        default:  // a broken pot
            p.body(polygon({{-34, -30}, {34, -30}, {26, -70}, {10, -62}, {0, -74}, {-12, -62}, {-26, -70}}),
                   kEarth, 3);
            break;
    }
}

void zombieNeck(Pen& p, int which) {
    const Rgba tone = which == 0 ? kRed : kInk;
    p.body(taper(arc({8, -2}, 36, 28, 200, 340), 10, 10), tone);
    if (which == 1) p.body(circle({8, 28}, 7), kSteel);  // a collar tag
}

void bombHat(Pen& p, int) {
    p.body(circle({-4, -44}, 22), kBombBlack, 4);
    p.line({{{8, -60}, {16, -74}, {26, -74}}}, 3, kEarth);
    p.body(star({28, -76}, 6, 9, 4), kYellow);
}

void bazookaHat(Pen& p, int) {
    p.body(dome({0, -34}, 46, 30), rgb(104, 122, 64), 4);
    p.body(capsule({-44, -34}, {50, -34}, 8), rgb(84, 100, 52));
}

void pantsBelow(Pen& p, Rgba tone) {
    p.body(polygon(arc({0, 0}, 45, 45, 190, 350)), tone, 4);
}

void bazookaPants(Pen& p, int) {
    pantsBelow(p, rgb(104, 122, 64));
    p.line({{{-40, 18}, {40, 18}}}, 5, kEarth);
}

void ninjaPants(Pen& p, int) {
    pantsBelow(p, kInk);
    p.body(taper({{-44, 8}, {-60, 20}, {-70, 12}}, 10, 4), kRed);  // the sash's loose end
    p.line({{{-44, 8}, {44, 8}}}, 7, kRed);
}

// A mask band across the eyes, drawn around the point between them.
void ninjaGlasses(Pen& p, int) {
    p.body(roundBox(-30, -9, 30, 9, 8), kInk);
    p.flat(ellipse({-12.5, 0}, 6, 4), kCloth);
    p.flat(ellipse({12.5, 0}, 6, 4), kCloth);
}

void pilotCap(Pen& p, int) {
    p.body(dome({0, -28}, 46, 30), kEarth, 4);
    p.body(circle({-10, -36}, 12), kBlueLight, 3);
    p.body(circle({14, -36}, 12), kBlueLight, 3);
    p.line({{{-2, -36}, {2, -36}}}, 4, kEarth);
}

void throwerHat(Pen& p, int) {
    p.body(polygon({{-48, -34}, {48, -34}, {0, -74}}), kRags, 4);
}

void skeletonHorns(Pen& p, int) {
    p.body(dome({0, -24}, 46, 26), kSteel, 4);
    p.body(taper(bend({-36, -34}, {-58, -50}, {-50, -86}), 16, 2), kTusk);
    p.body(taper(bend({36, -34}, {58, -50}, {50, -86}), 16, 2), kTusk);
}

void woodieLeaves(Pen& p, int) {
    p.body(puffs({{-24, -44}, {-6, -52}, {14, -48}, {-30, -34}}, 14), kGreen, 3);
}

void hogHelmet(Pen& p, int) {
    p.body(dome({-4, -26}, 40, 26), kSteel, 4);
    p.body(star({-4, -54}, 4, 10, 4), kSteel);
}

// The bomber's head flying as a bomb: the head with a lit fuse and a bright rim.
void bombHead(Pen& p, int) {
    p.body(circle({0, 0}, 24), kRed, 0);
    p.body(circle({0, 0}, 20), kZombieSkin, 4);
    p.flat(circle({6, -2}, 4), kPigEye);
    p.flat(circle({14, -2}, 4), kPigEye);
    p.line({{{-4, -20}, {-10, -32}}}, 3, kEarth);
    p.body(star({-10, -34}, 6, 9, 4), kYellow);
}

struct Part {
    const char* name;
    ItemPainter paint;
};

void addParts(SpriteSink& sink, std::initializer_list<Part> parts) {
    for (const Part& part : parts)
        addPicture(sink, {part.name, 1, part.paint});
}

void addZombieParts(SpriteSink& sink) {
    addParts(sink,
             {
                 {"sprite_zombie_body", zombieBody},
                 {"sprite_zombie_head", zombieHead},
                 {"sprite_zombie_headless", zombieHeadless},
                 {"sprite_zombie_head_spawn", zombieHeadSpawn},
                 {"sprite_zombie_bomber_mask", bomberMask},
                 {"sprite_zombie_leg", [](Pen& p, int) { leg(p, 26, 11, kZombieSkin, kRags); }},
                 {"sprite_zombie_eye", [](Pen& p, int) { eye(p, rgb(250, 240, 180), kMouth, 7); }},
                 {"sprite_zombie_snout", [](Pen& p, int) { snout(p, scaled(kZombieSkin, 0.9f), 11, 8); }},
                 {"sprite_zombie_ear", zombieEar},
                 {"sprite_zombie_bomber_eye", [](Pen& p, int) { eye(p, kYellow, kMouth, 7); }},
                 {"sprite_zombie_bomber_snout", [](Pen& p, int) { snout(p, kBombBlack, 10, 7); }},
                 {"sprite_zombie_hat_bomb", bombHat},
                 {"sprite_zombie_hat_bazooka", bazookaHat},
                 {"sprite_zombie_pants_bazooka", bazookaPants},
                 {"sprite_zombie_pants_ninja", ninjaPants},
                 {"sprite_zombie_glasses_ninja", ninjaGlasses},
                 {"sprite_zombie_hat_pilot", pilotCap},
                 {"sprite_projectile_bomb_head", bombHead},
             });
    for (int i = 0; i < 6; ++i)
        addPicture(sink,
                   {"sprite_zombie_hat_" + std::to_string(i), 1, [i](Pen& p, int) { zombieHat(p, i); }});
    for (int i = 0; i < 2; ++i)
        addPicture(sink,
                   {"sprite_zombie_neck_" + std::to_string(i), 1, [i](Pen& p, int) { zombieNeck(p, i); }});
}

void addRigParts(SpriteSink& sink) {
    addParts(sink,
             {
                 {"sprite_skeleton_body", bigSkeleton},
                 {"sprite_skeleton_body_small", smallSkeleton},
                 {"sprite_skeleton_body_thrower", throwerBody},
                 {"sprite_skeleton_leg", [](Pen& p, int) { boneLeg(p, 116 - kHip, 9); }},
                 {"sprite_skeleton_leg_thin", [](Pen& p, int) { boneLeg(p, 86 - kHip, 7); }},
                 {"sprite_skeleton_eye", [](Pen& p, int) { eye(p, kSocket, kGlow, 8); }},
                 {"sprite_skeleton_horns", skeletonHorns},
                 {"sprite_thrower_hat", throwerHat},
                 {"sprite_shroomie", shroomieBody},
                 {"sprite_shroomie_leg", [](Pen& p, int) { leg(p, 50 - kHip + 4, 10, kStem, kStem); }},
                 {"sprite_shroomie_eye", [](Pen& p, int) { eye(p, kCloth, kPigEye, 6); }},
                 {"sprite_woodie", woodieBody},
                 {"sprite_woodie_leg", [](Pen& p, int) { leg(p, 58 - kHip + 4, 12, kBark, kEarth); }},
                 {"sprite_woodie_eye", [](Pen& p, int) { eye(p, kYellow, kPigEye, 6); }},
                 {"sprite_woodie_leaves", woodieLeaves},
                 {"sprite_hedgehog", hedgehogBody},
                 {"sprite_hedgehog_leg", [](Pen& p, int) { leg(p, 48 - kHip + 4, 10, kHedgeFace, kSpines); }},
                 {"sprite_hedgehog_snout", [](Pen& p, int) { snout(p, kPigEye, 6, 5); }},
                 {"sprite_hog", hogBody},
                 {"sprite_hog_leg", [](Pen& p, int) { leg(p, 80 - kHip, 13, kHogHide, kPigEye); }},
                 {"sprite_hog_eye", [](Pen& p, int) { eye(p, kGlow, kPigEye, 6); }},
                 {"sprite_hog_snout", [](Pen& p, int) { snout(p, kRedLight, 13, 10); }},
                 {"sprite_hog_ear", hogEar},
                 {"sprite_hog_helmet", hogHelmet},
             });
}

}  // namespace

void addEnemySprites(SpriteSink& sink) {
    addZombieParts(sink);
    addRigParts(sink);
}

}  // namespace art
