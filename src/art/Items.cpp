// The icons of the item family: the item-icon sheet of the item buttons and unlock popups (each frame the
// item's own picture fitted into the button, worn pieces on a pig so they read as worn), the slot-type
// icons, the padlocks and the rune icons of the HUD.
#include <string>

#include "art/Families.hpp"
#include "art/ItemsDraw.hpp"

namespace art {

namespace {

constexpr int kIconSize = 96;
// One more than the highest frame in kIcons, which is 103; a row with a larger number would not be
// reached until this grows too.
constexpr int kIconFrames = 104;
constexpr double kIconFill = 82;  // leaves room for the outline and the button's rim
constexpr int kSmallIcon = 64;

// Decides how paintIcon presents a picture. Held passes 45 to paintFitted and Worn passes 0, both
// showing the picture alone; OnPig paints the pig's ball first and the picture over it.
enum class Shown { Held, Worn, OnPig };

// Which picture each icon frame shows; frames no item names show a mystery crate.
struct IconRow {
    // Position in the icon sheet. It should be unique, since paintIcon acts on the first row that
    // matches and ignores later ones.
    int frame;
    // Picture name without the "sprite_" prefix, which paintIcon puts in front before the lookup.
    const char* picture;
    Shown shown;
};

// Rows are matched by their frame number, so their order is free. Frames 0, 28 and 31 have no row
// and therefore show the crate.
constexpr IconRow kIcons[] = {
    {47, "weaponPistol", Shown::Held},
    {69, "weaponRevolver", Shown::Held},
    {48, "weaponUzi", Shown::Held},
    {23, "weaponShotgun", Shown::Held},
    {51, "weaponToasterGun", Shown::Held},
    {87, "weaponShuriken", Shown::Held},
    {38, "weaponBazooka", Shown::Held},
    {86, "weaponJunkratGun", Shown::Held},
    {73, "weaponGrinder", Shown::Held},
    {58, "weaponSnakeGun", Shown::Held},
    {39, "weaponBeeCannon", Shown::Held},
    {40, "weaponMinigun", Shown::Held},
    {101, "weaponAk47", Shown::Held},
    {22, "weaponIceStaffRanged", Shown::Held},
    {41, "weaponBat", Shown::Held},
    {6, "weaponSwordx", Shown::Held},
    {14, "weaponAxe", Shown::Held},
    {12, "hammer", Shown::Held},
    {13, "ramboKnife", Shown::Held},
    {4, "weaponMace", Shown::Held},
    {66, "weaponSausage", Shown::Held},
    {65, "weaponCactus", Shown::Held},
    {46, "weaponBone", Shown::Held},
    {43, "weaponKatana", Shown::Held},
    {76, "weaponDadao", Shown::Held},
    {42, "weaponBroom", Shown::Held},
    {45, "weaponCloudSword", Shown::Held},
    {33, "weaponBunnyCarrot", Shown::Held},
    {34, "doubleBladeAxe", Shown::Held},
    {3, "weaponChainsaw", Shown::Held},
    {44, "weaponGuitar", Shown::Held},
    {56, "weaponScythe", Shown::Held},
    {82, "weaponPencil", Shown::Held},
    {84, "weaponCrutch", Shown::Held},
    {83, "weaponPan", Shown::Held},
    {85, "weaponPirateSword", Shown::Held},
    {91, "weaponWrench", Shown::Held},
    {98, "weaponPlunger", Shown::Held},
    {49, "weaponLightsaber", Shown::Held},
    {52, "santaHat", Shown::Worn},
    {2, "itemHelmet", Shown::Worn},
    {32, "itemHoboHat", Shown::Worn},
    {1, "hardhat", Shown::Worn},
    {16, "militaryHelmet", Shown::Worn},
    {5, "policeHat", Shown::Worn},
    {7, "tophat", Shown::Worn},
    {24, "wizzardsHat", Shown::Worn},
    {25, "propellerHat", Shown::Worn},
    {63, "itemPrisonHat", Shown::Worn},
    {61, "itemRickWig", Shown::Worn},
    {18, "ramboWig", Shown::Worn},
    {68, "itemAfro", Shown::Worn},
    {72, "itemPirateHat", Shown::Worn},
    {71, "itemHorns", Shown::Worn},
    {74, "asianHat", Shown::Worn},
    {77, "itemVessaHair", Shown::Worn},
    {81, "itemMickeyEars", Shown::Worn},
    {88, "itemNurseHat", Shown::Worn},
    {103, "itemWarmHat", Shown::Worn},
    {11, "itemHatWig", Shown::Worn},
    {64, "itemSkyrimHelmet", Shown::Worn},
    {59, "aviatorHat", Shown::Worn},
    {62, "itemKimono", Shown::OnPig},
    {30, "itemDuckTire", Shown::OnPig},
    {57, "itemMinion", Shown::OnPig},
    {54, "itemHotdog", Shown::OnPig},
    {67, "itemCamera", Shown::OnPig},
    {90, "itemPumpkinHat", Shown::Worn},
    {92, "itemGradCap", Shown::Worn},
    {97, "itemMarioHat", Shown::Worn},
    {99, "itemAntlers", Shown::Worn},
    {100, "itemSonicWig", Shown::Worn},
    {78, "itemVessaDress", Shown::OnPig},
    {75, "redKimono", Shown::OnPig},
    {70, "itemDiaper", Shown::OnPig},
    {29, "itemBallerinaSkirt", Shown::OnPig},
    {60, "itemLabCoat", Shown::OnPig},
    {8, "spikyPants", Shown::OnPig},
    {15, "suspenderPants", Shown::OnPig},
    {36, "itemLeafPants", Shown::OnPig},
    {37, "itemSpeedos", Shown::OnPig},
    {19, "ghostPants", Shown::OnPig},
    {53, "itemJacket", Shown::OnPig},
    {93, "itemMankini", Shown::OnPig},
    {35, "itemWhiteBeard", Shown::OnPig},
    {10, "itemGoldChain", Shown::OnPig},
    {21, "spikyChain", Shown::OnPig},
    {17, "mustache", Shown::OnPig},
    {95, "itemMarioStache", Shown::OnPig},
    {55, "itemFlowerGarland", Shown::OnPig},
    {102, "itemChristmasLights", Shown::OnPig},
    {50, "itemGlassesCrab", Shown::Worn},
    {20, "nerdGlasses", Shown::Worn},
    {27, "itemMonocle", Shown::Worn},
    {26, "itemBlackMask", Shown::Worn},
    {9, "itemGlasses", Shown::Worn},
    {94, "itemCyclopEye", Shown::Worn},
    {96, "itemCuteEyes", Shown::Worn},
    {79, "itemEyePatch", Shown::Worn},
    {89, "itemPumpkinSuit", Shown::OnPig},
    {80, "itemAviators", Shown::Worn},
};

// The pig's ball body, for the icons of pieces that only make sense on it.
void pigBall(Pen& p) {
    // The ball is centred on the origin because the item's painter runs next on the same pen, and
    // its coordinates have to line up with the body.
    p.body(circle({0, 0}, 44), kPigSkin, 6);
    p.body(ellipse({36, -8}, 11, 13), kPigSnout, 2);
    // Shape::add returns the shape itself, so both eyes are chained into one shape and painted in
    // a single call. They sit right of the middle, like the snout, since the pig faces right.
    p.flat(circle({9.5, -31}, 4.5).add(circle({34.5, -31}, 4.5)), kPigEye);
}

void crate(Pen& p) {
    p.body(roundBox(-30, -30, 30, 30, 6), rgb(196, 140, 86), 4);
    p.line({{{-22, -22}, {22, 22}}}, 5, rgb(150, 100, 60));
    p.body(circle({0, 0}, 12), kCloth, 2);
    p.flat(circle({0, 0}, 4), rgb(150, 100, 60));
}

// Draws one frame of the item sheet: finds the row, looks up its picture and fits it into the
// canvas. Frame 47, for example, leads to "sprite_weaponPistol", which is Held and so gets 45;
// frame 30 leads to "sprite_itemDuckTire", painted over the pig.
void paintIcon(Canvas& canvas, int frame) {
    for (const IconRow& row : kIcons) {
        if (row.frame != frame) continue;
        const Picture* picture = findPicture(std::string("sprite_") + row.picture);
        // Leaving the loop, not the function, makes a row whose picture is not found end at the
        // crate below, just like a frame without a row.
        if (!picture) break;
        const ItemPainter& paint = picture->paint;
        if (row.shown == Shown::OnPig) {
            paintFitted(
                canvas,
                [&paint](Pen& p, int f) {
                    // The pig comes first so that the worn piece covers it. Both are drawn inside
                    // one painter, so they are fitted together as one picture and keep their
                    // relative size. The f passed on comes from paintFitted and is not the sheet's
                    // frame.
                    pigBall(p);
                    paint(p, f);
                },
                0, kIconFill);
        } else {
            paintFitted(canvas, paint, row.shown == Shown::Held ? 45 : 0, kIconFill);
        }
        // Returning here keeps the crate from being painted over a finished icon.
        return;
    }
    // The crate gets three quarters of the usual size, 82 * 0.75 = 61.5.
    paintFitted(
        canvas, [](Pen& p, int) { crate(p); }, 0, kIconFill * 0.75);
}

void trousers(Pen& p) {
    // One outline for both legs, with the crotch at (0, -4). The belt is painted afterwards and
    // overlaps the top edge at y = -26, hiding it.
    p.body(polygon({{-22, -26}, {22, -26}, {26, 28}, {6, 28}, {0, -4}, {-6, 28}, {-26, 28}}),
           rgb(70, 110, 190), 3);
    p.body(roundBox(-23, -30, 23, -22, 2), rgb(146, 104, 62));
}

// Slot-type icons in the order the item buttons index them: trousers, hat, neck, glasses, weapon.
void paintTypeIcon(Canvas& canvas, int frame) {
    // 64 - 12 = 52, the same side as the box from 6 to 58 that this sprite is registered with.
    const double fill = kSmallIcon - 12;
    if (frame == 0) {
        paintFitted(
            canvas, [](Pen& p, int) { trousers(p); }, 0, fill);
        return;
    }
    // Indexed directly by the frame, so the order is fixed and the sprite may have no more than
    // these five frames. Entry 0 only holds the place of the trousers, which have already returned
    // above.
    const char* names[] = {"", "sprite_tophat", "sprite_itemGoldChain", "sprite_nerdGlasses",
                           "sprite_weaponSwordx"};
    const Picture* picture = findPicture(names[frame]);
    // A picture that is not found leaves the canvas as it is; there is no crate here as in the
    // item sheet. The weapon in frame 4 gets the same 45 as the Held items.
    if (picture) paintFitted(canvas, picture->paint, frame == 4 ? 45 : 0, fill);
}

void padlock(Pen& p) {
    // The shackle is painted before the case, whose top edge at y = -10 runs through the shackle's
    // centre, so the case covers the lower part.
    p.body(ring({0, -10}, 18, 10), kSteel, 2);
    p.body(roundBox(-24, -10, 24, 26, 7), kGold, 4);
    p.flat(circle({0, 4}, 5).add(roundBox(-2.5, 4, 2.5, 16, 1)), rgb(110, 70, 10));
}

// Rune icons: a stone in the rune's colour carrying its sign (0 the damage rune, 1 the critical one).
void paintRune(Canvas& canvas, int frame) {
    paintFitted(
        canvas,
        [frame](Pen& p, int) {
            // A square turned by 45 degrees about the origin, which makes a diamond. With corners
            // of radius 12 its points reach about 32 from the centre instead of nearly 37, while
            // its flat sides stay 26 away.
            const Shape stone = roundBox(-26, -26, 26, 26, 12).mapped(Xform::turn(45));
            p.body(stone, frame == 0 ? kRed : kYellow, 4);
            if (frame == 0) {
                p.body(polygon({{-4, 12}, {-4, -10}, {0, -18}, {4, -10}, {4, 12}}), kCloth);
                p.body(roundBox(-10, 10, 10, 14, 2), kCloth);
                p.body(polygon({{14, -2}, {20, -12}, {26, -2}}), kCloth);
            } else {
                // The outer radius of 18 keeps the eight-pointed star well inside the stone's
                // sides, 26 from the centre.
                p.body(star({0, 0}, 8, 18, 8, 90), kCloth);
                p.flat(circle({0, 0}, 5), kRed);
            }
        },
        0, kSmallIcon - 8);
}

}  // namespace

void addItemIconSprites(SpriteSink& sink) {
    // The origin is the middle of the frame, and the box is the fitted area around it: 48 - 41 = 7
    // to 48 + 41 = 89.
    const double half = kIconSize / 2.0;
    sink.add({.name = "sprite_item_icons",
              .width = kIconSize,
              .height = kIconSize,
              .xorigin = half,
              .yorigin = half,
              .box = {half - kIconFill / 2, half - kIconFill / 2, half + kIconFill / 2, half + kIconFill / 2},
              .frames = kIconFrames,
              .paint = paintIcon});
    const double small = kSmallIcon / 2.0;
    sink.add({.name = "sprite_item_type_icons",
              .width = kSmallIcon,
              .height = kSmallIcon,
              .xorigin = small,
              .yorigin = small,
              .box = {6, 6, kSmallIcon - 6.0, kSmallIcon - 6.0},
              .frames = 5,
              .paint = paintTypeIcon});
    sink.add({.name = "sprite_powerup_icons",
              .width = kSmallIcon,
              .height = kSmallIcon,
              .xorigin = small,
              .yorigin = small,
              .box = {4, 4, kSmallIcon - 4.0, kSmallIcon - 4.0},
              .frames = 2,
              .paint = paintRune});
    // The item cells' padlock and the one on locked camp panel buttons, small enough to leave the price
    // under it in view.
    for (const auto& [name, side] : {std::pair{"sprite_ui_lock", 56}, std::pair{"sprite_lock", 60}}) {
        // The painter captures this copy by value, so each of the two sprites keeps its own size
        // after the loop has moved on. The drawing is fitted to s - 8, which is 48 for the first
        // lock and 52 for the second.
        const double s = side;
        sink.add({.name = name,
                  .width = side,
                  .height = side,
                  .xorigin = s / 2,
                  .yorigin = s / 2,
                  .box = {s * 0.15, s * 0.08, s * 0.85, s * 0.92},
                  .frames = 1,
                  .paint = [s](Canvas& c, int) {
                      paintFitted(
                          c, [](Pen& p, int) { padlock(p); }, 0, s - 8);
                  }});
    }
}

}  // namespace art
