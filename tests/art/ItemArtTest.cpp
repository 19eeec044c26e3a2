/*
 * Checks the item pictures against a hand-kept catalogue of ids, icon frames and weapon tips. The
 * tests take each catalogue id, turn it into a sprite name and look it up in a built art set, then
 * judge the registered data or the pixels. One painted set is shared by every test through a
 * lazily made static, and the last test builds a second set without pixels to compare with it. The
 * two lists drive most loops, so a new entry is picked up without a new test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "art/Art.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "support/ArtCapture.hpp"

namespace {

using Built = BuiltArt;

// The set is built on the first call and kept until the program ends, so the tests pay for
// painting once. They get it as const because a change made by one test would show in the next.
const Built& live() {
    static const Built built(true, false);
    return built;
}

// The catalogue's items: id, icon frame, and for weapons the reach and aim fix of the tip.
struct Item {
    // The sprite name is this id with "sprite_" in front, so the spelling must match the
    // registered name exactly.
    std::string id;
    int icon;
    // Reach is in pixels from the sprite's origin and fix is in degrees, positive upwards. A reach
    // left at 0 means the item has no tip to check.
    double reach = 0, fix = 0;
};

// Several entries share an icon frame, such as 33, so frames need not be unique. None may name
// frame 0, which the icon test uses as its sample of the filler.
const std::vector<Item> kWeapons = {
    {"weaponPistol", 47, 74, 10},
    {"weaponRevolver", 69, 94, 17},
    {"weaponUzi", 48, 94, 10},
    {"weaponShotgun", 23, 120, 10},
    {"weaponToasterGun", 51, 94, 2},
    {"weaponShuriken", 87, 60, 5},
    {"weaponBazooka", 38, 120, 0},
    {"weaponJunkratGun", 86, 130, 15},
    {"weaponGrinder", 73, 94, 10},
    {"weaponSnakeGun", 58, 110, 0},
    {"weaponBeeCannon", 39, 100, -6},
    {"weaponMinigun", 40, 136, -6},
    {"weaponAk47", 101, 136, 3},
    {"weaponIceStaffRanged", 22, 116},
    {"weaponBat", 41, 112},
    {"weaponSwordx", 6, 110},
    {"weaponAxe", 14, 100},
    {"hammer", 12, 126},
    {"ramboKnife", 13, 116},
    {"weaponMace", 4, 116},
    {"weaponSausage", 66, 112},
    {"weaponCactus", 65, 112},
    {"weaponBone", 46, 112},
    {"weaponKatana", 43, 132},
    {"weaponDadao", 76, 140},
    {"weaponBroom", 42, 132},
    {"weaponCloudSword", 45, 148},
    {"weaponBeeSpear", 1},
    {"weaponThrowingBone", 1},
    {"weaponZombieHand", 33, 64},
    {"weaponChickenHead", 33, 64},
    {"weaponMilitaryShovel", 33, 92},
    {"weaponHogBat", 33, 180},
    {"doubleBladeAxe", 34},
    {"weaponBunnyCarrot", 33, 100},
    {"weaponChainsaw", 3, 116},
    {"weaponGuitar", 44, 124},
    {"weaponScythe", 56, 112},
    {"weaponPencil", 82, 102},
    {"weaponCrutch", 84, 120},
    {"weaponPan", 83, 90},
    {"weaponPirateSword", 85, 102},
    {"weaponWrench", 91, 110},
    {"weaponPlunger", 98, 110},
    {"weaponLightsaber", 49, 148},
};

const std::vector<Item> kWorn = {
    {"santaHat", 52},
    {"itemHelmet", 2},
    {"itemHoboHat", 32},
    {"hardhat", 1},
    {"militaryHelmet", 16},
    {"policeHat", 5},
    {"tophat", 7},
    {"wizzardsHat", 24},
    {"propellerHat", 25},
    {"itemPrisonHat", 63},
    {"itemRickWig", 61},
    {"ramboWig", 18},
    {"itemAfro", 68},
    {"itemPirateHat", 72},
    {"itemHorns", 71},
    {"asianHat", 74},
    {"itemVessaHair", 77},
    {"itemMickeyEars", 81},
    {"itemNurseHat", 88},
    {"itemWarmHat", 103},
    {"itemHatWig", 11},
    {"itemSkyrimHelmet", 64},
    {"aviatorHat", 59},
    {"itemKimono", 62},
    {"itemDuckTire", 30},
    {"itemMinion", 57},
    {"itemHotdog", 54},
    {"itemCamera", 67},
    {"itemPumpkinHat", 90},
    {"itemGradCap", 92},
    {"itemMarioHat", 97},
    {"itemAntlers", 99},
    {"itemSonicWig", 100},
    {"itemVessaDress", 78},
    {"redKimono", 75},
    {"itemDiaper", 70},
    {"itemBallerinaSkirt", 29},
    {"itemLabCoat", 60},
    {"spikyPants", 8},
    {"suspenderPants", 15},
    {"itemLeafPants", 36},
    {"itemSpeedos", 37},
    {"ghostPants", 19},
    {"itemJacket", 53},
    {"itemMankini", 93},
    {"itemWhiteBeard", 35},
    {"itemGoldChain", 10},
    {"spikyChain", 21},
    {"mustache", 17},
    {"itemMarioStache", 95},
    {"itemFlowerGarland", 55},
    {"itemChristmasLights", 102},
    {"itemGlassesCrab", 50},
    {"nerdGlasses", 20},
    {"itemMonocle", 27},
    {"itemBlackMask", 26},
    {"itemGlasses", 9},
    {"itemCyclopEye", 94},
    {"itemCuteEyes", 96},
    {"itemEyePatch", 79},
    {"itemPumpkinSuit", 89},
    {"itemAviators", 80},
};

std::string pictureOf(const std::string& id) {
    return "sprite_" + id;
}

// Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. A pixel counts
// from alpha 64 of 255, so faint haze does not pass for a picture.
int visiblePixels(const eng::Image& image) {
    int n = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        n += image.rgba[i] >= 64 ? 1 : 0;
    return n;
}

TEST(ItemArt, EveryPictureAndSheetIsRegisteredWithItsFrames) {
    std::vector<std::pair<std::string, int>> promises = {
        {"sprite_item_icons", 104},
        {"sprite_item_type_icons", 5},
        {"sprite_powerup_icons", 2},
        {"sprite_lock", 1},
        {"sprite_ui_lock", 1},
        {"sprite_enemy_portraits", 14},

        {"sprite_weaponShotgun_ranged", 1},
        {"sprite_weaponBazooka_ranged", 1},
        {"sprite_weaponBone_enemy", 1},
        {"sprite_doubleBladeAxe_enemy", 1},
        {"sprite_weaponBunnyCarrot_enemy", 1},
    };
    // Looping over pointers walks the two lists without copying them. Each item owes one frame,
    // except the Christmas lights, which owe four.
    for (const auto* list : {&kWeapons, &kWorn})
        for (const Item& item : *list)
            promises.push_back({pictureOf(item.id), item.id == "itemChristmasLights" ? 4 : 1});
    const Built& built = live();
    for (const auto& [name, frames] : promises) {
        SCOPED_TRACE(name);
        const eng::SpriteId id = built.sprites.find(name);
        // This has to stop the test, because the lines below use the id to look up data and
        // pixels.
        ASSERT_NE(id, eng::kNoSprite);
        EXPECT_EQ(built.sprites.info(id).frames, frames);
        ASSERT_EQ(built.renderer.pixels.count(id), 1u);
        // More than a fiftieth of the frame must be visible. A 64x64 frame has 4096 pixels and
        // 4096 / 50 is 81, so it needs at least 82. A frame under 50 pixels needs at least one.
        for (const eng::Image& frame : built.renderer.pixels.at(id))
            EXPECT_GT(visiblePixels(frame), frame.width * frame.height / 50);
    }
}

// A frame an item names must show that item, not the filler that unnamed frames get.
TEST(ItemArt, EveryIconFrameAnItemNamesShowsAPictureOfItsOwn) {
    const std::vector<eng::Image>& icons = live().frames("sprite_item_icons");
    // Frame 0 stands for every unnamed frame. The whole pixel buffer is compared, so a single
    // differing byte makes an icon count as its own.
    const eng::Image& filler = icons[0];
    for (const auto* list : {&kWeapons, &kWorn}) {
        for (const Item& item : *list) {
            SCOPED_TRACE(item.id);
            // Checked before the frame is indexed, since reading past the end of the vector is
            // undefined.
            ASSERT_LT(item.icon, static_cast<int>(icons.size()));
            EXPECT_NE(icons[item.icon].rgba, filler.rgba);
        }
    }
}

// Shots leave from the tip and the tip hitbox sits there, so the picture must reach it and stop there.
TEST(ItemArt, HeldWeaponsReachTheirTipFromTheGrip) {
    const Built& built = live();
    for (const Item& weapon : kWeapons) {
        if (weapon.reach <= 0) continue;
        SCOPED_TRACE(weapon.id);
        const eng::SpriteInfo& info = built.sprites.info(built.sprites.find(pictureOf(weapon.id)));
        const eng::Image& image = built.frames(info.name)[0];
        const double a = weapon.fix * std::numbers::pi / 180;
        // Screen y grows downwards, so an upward fix needs a negative dy. The pistol, with reach
        // 74 and fix 10, has its tip near (72.9, -12.9) from the origin.
        const double dx = std::cos(a), dy = -std::sin(a);
        // With these starting values a picture without a solid pixel fails the nearTip check, and
        // pixels behind the grip cannot pull furthest below 0.
        double nearTip = 1e9, furthest = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.pixel(x, y)[3] < 128) continue;
                // The half pixel measures from the pixel's centre, relative to the grip at the
                // sprite's origin.
                const double px = x + 0.5 - info.xorigin, py = y + 0.5 - info.yorigin;
                nearTip = std::min(nearTip, std::hypot(px - weapon.reach * dx, py - weapon.reach * dy));
                // The dot product is the distance along the aim line alone, so a tall weapon is
                // not judged too long for its height.
                furthest = std::max(furthest, px * dx + py * dy);
            }
        }
        // Some solid pixel must lie within 8 pixels of the tip, and none may stick out 16 or more
        // beyond it. For a reach of 120 the picture must end before 136 along the aim line.
        EXPECT_LT(nearTip, 8);
        EXPECT_LT(furthest, weapon.reach + 16);
    }
}

// Code that runs without painted pixels still depends on sizes, origins and collision boxes, so
// these must match exactly, not nearly.
TEST(ItemArt, HeadlessTableEqualsThePaintedOne) {
    const Built headless(false, false);
    const Built& full = live();
    ASSERT_EQ(headless.sprites.size(), full.sprites.size());
    for (const auto* list : {&kWeapons, &kWorn}) {
        for (const Item& item : *list) {
            SCOPED_TRACE(item.id);
            const eng::SpriteInfo& a = headless.sprites.info(headless.sprites.find(pictureOf(item.id)));
            const eng::SpriteInfo& b = full.sprites.info(full.sprites.find(pictureOf(item.id)));
            EXPECT_EQ(a.width, b.width);
            EXPECT_EQ(a.height, b.height);
            EXPECT_EQ(a.xorigin, b.xorigin);
            EXPECT_EQ(a.yorigin, b.yorigin);
            EXPECT_EQ(a.box.left, b.box.left);
            EXPECT_EQ(a.box.top, b.box.top);
            EXPECT_EQ(a.box.right, b.box.right);
            EXPECT_EQ(a.box.bottom, b.box.bottom);
        }
    }
}

}  // namespace
