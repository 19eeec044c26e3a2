/*
 * Builds the item catalogue from constant tables and answers lookups by id, by property and by
 * last level. ItemsInit empties the catalogue, then every row it creates passes through
 * ItemCreate, which stores a record full of defaults, and the row's helper writes over them what
 * the row sets. Unlock conditions are attached while the records are built and checked once after
 * the last one. The catalogue belongs to the current runtime, so ItemsInit has to run in a runtime
 * before its lookups find anything.
 */
#include "items/Items.hpp"

#include <optional>

#include "core/Config.hpp"
#include "core/Singletons.hpp"
#include "engine/Color.hpp"
#include "engine/Runtime.hpp"
#include "items/Unlocks.hpp"

namespace {

// The game's catalogue, in its runtime: two games side by side each build and read their own.
struct ItemCatalogue {
    // Growth of this map does not move its records, so the Item& from ItemCreate and the pointer
    // from ItemGetById hold until ItemsInit replaces the catalogue.
    std::unordered_map<std::string, Item> byId;
    std::vector<std::string> ids;  // creation order
    // Item id -> the level last given to an equip of that record.
    std::unordered_map<std::string, double> lastLevels;
};

ItemCatalogue& catalogue() {
    return eng::Runtime::current().gameData<ItemCatalogue>();
}

// Config sets the shop's inflation at start-up; a catalogue built without it uses the same 10.
constexpr int kDefaultInflation = 10;
constexpr double kWhite = eng::kWhite;

using Number = std::optional<double>;
// Leaves a property as ItemCreate made it. Damage, spread and the three trail numbers have
// defaults there; the others stay absent, and ItemProp answers 0 for an absent one and logs it.
constexpr Number kUnset = std::nullopt;

// "sprite_" + the item id: the worn or held picture. Weapons with a second picture add "_ranged" (held
// while shooting) or "_enemy" (held by anyone but a hero).
std::string Picture(std::string_view id, std::string_view variant = "") {
    // "weaponShotgun" with "_ranged" gives "sprite_weaponShotgun_ranged"; without a variant it
    // gives "sprite_weaponShotgun".
    return "sprite_" + std::string(id) + std::string(variant);
}

// The unlock condition of a table row: SetLock makes the condition from the stat and the value,
// and hands the source over beside it.
struct Lock {
    const char* stat = nullptr;  // nullptr: never locked
    double value = 0;
    int source = kLockStatsTotal;
};

// The stat is null here, so SetLock returns without touching the record and itemLockable stays at
// the 0 from ItemCreate.
constexpr Lock kFree{};
constexpr Lock Total(const char* stat, double value) {
    return {stat, value, kLockStatsTotal};
}
// The source is all that sets the three helpers apart. The Minigun and the Assault Rifle both ask
// for 100 "enemiesKilled", the first with the run as source, the second with the best run.
constexpr Lock ThisRun(const char* stat, double value) {
    return {stat, value, kLockStatsRun};
}
constexpr Lock BestRun(const char* stat, double value) {
    return {stat, value, kLockStatsBest};
}

// Rows are filled by position, so moving or inserting a field shifts the meaning of every number
// after it in the table. Only the trailing picture flag may be left off.
struct RangedRow {
    const char* id;
    const char* title;
    Lock lock;
    int icon;
    double damage, length;
    const char* projectile;
    double range;
    int ammoDrain;
    Number shots, shotAngle, shotDelay, spread;
    double angleFix;
    // When false, the shooting picture is the plain one of the item.
    bool ownRangedPicture = false;
};

// The first thirteen come before the melee weapons; the last, the Ice Staff, after them and in the snow.
constexpr RangedRow kRanged[] = {
    {"weaponPistol", "Pistol", kFree, 47, 4, 74, "projectileBullet", 512, 1, 1, kUnset, kUnset, kUnset, 10},
    {"weaponRevolver", "Revolver", Total("rangedKills", 3), 69, 5, 94, "projectileBullet", 512, 1, 1, kUnset,
     kUnset, kUnset, 17},
    {"weaponUzi", "Submachine Gun", Total("rangedKills", 10), 48, 2, 94, "projectileBullet", 512, 1, 3, 3, 10,
     0.1, 10},
    {"weaponShotgun", "Shotgun", Total("rangedKills", 25), 23, 3, 120, "projectileBulletShotgun", 300, 3, 1,
     kUnset, kUnset, kUnset, 10, true},
    {"weaponToasterGun", "Toaster", Total("rangedKills", 50), 51, 3, 94, "projectileToast", 768, 1, 3, 4, 15,
     -0.1, 2},
    {"weaponShuriken", "Shuriken", Total("projectileDeflects", 25), 87, 3, 60, "projectileShuriken", 768, 1,
     3, 10, 7, 0.1, 5},
    {"weaponBazooka", "Bazooka", Total("rangedKills", 100), 38, 10, 120, "projectileRocket", 512, 2, 1,
     kUnset, kUnset, kUnset, 0, true},
    {"weaponJunkratGun", "Grenade Launcher", Total("rangedKills", 150), 86, 10, 130, "projectileGrenade", 768,
     2, 1, kUnset, kUnset, kUnset, 15},
    {"weaponGrinder", "Grinder", Total("statXpLevel", 5), 73, 1, 94, "projectileBeam", 512, 1, 5, 1, 5, 0.1,
     10},
    {"weaponSnakeGun", "Snake Gun", Total("timePlayed", 1200), 58, 1, 110, "projectileSnakeSpit", 300, 3,
     kUnset, kUnset, kUnset, kUnset, 0},
    {"weaponBeeCannon", "Bee Cannon", ThisRun("rangedKills", 25), 39, 4, 100, "projectileBee", 1024, 1, 3, 3,
     12, 0.1, -6},
    {"weaponMinigun", "Minigun", ThisRun("enemiesKilled", 100), 40, 2, 136, "projectileBullet", 512, 1, 5, 5,
     8, 0.2, -6},
    {"weaponAk47", "Assault Rifle", BestRun("enemiesKilled", 100), 101, 3, 136, "projectileBullet", 512, 1, 4,
     7, 8, 0.1, 3},
    {"weaponIceStaffRanged", "Ice Staff", Total("levelsCompleted", 30), 22, 3, 116, "projectileIceShard", 512,
     3, kUnset, kUnset, kUnset, kUnset, 0},
};
// Splits the table by position: rows below this index are created first, the row at it after the
// melee weapons with the biome "snow". A new ranged weapon goes above the Ice Staff and raises
// this count. Without the raise the new row would take the snow slot and the Ice Staff would not
// be created, as rows past this index are not read.
constexpr int kRangedBeforeMelee = 13;

// Gives a melee record a projectile as well: CreateMelee then runs WeaponRanged with the item's
// plain picture. The range is read only when a projectile is named.
struct Shot {
    const char* projectile = nullptr;  // nullptr: the weapon does not shoot
    double range = 0;
};

// Each number is optional by itself; an unset one keeps the default white, width 58 or taper 1.
struct Trail {
    Number color, width, taper;
};

struct MeleeRow {
    const char* id;
    const char* title;
    const char* biome;
    Lock lock;
    int icon;
    Number damage, length;
    double weight;
    // Room for two buffs. An unused place has an empty itemProp, which is how CreateMelee knows to
    // skip it.
    ItemBuff buffs[2];
    // nullptr keeps kComboDefault, set by SetWeaponDefaults.
    const char* comboSet = nullptr;
    Shot shot;
    bool ownEnemyPicture = false;
    Trail trail;
};

// Puts blue in the high byte and red in the low one: Bgr(255, 95, 95) is 95 * 65536 + 95 * 256 +
// 255 = 6250495. The result is a double because item properties are stored as doubles.
constexpr double Bgr(int r, int g, int b) {
    return b * 65536.0 + g * 256.0 + r;
}

// Records with the biome "none" are held only by enemies, the chicken and the camp's characters, whose hits
// take their damage from the enemy catalogue: their damage stays the default.
const MeleeRow kMelee[] = {
    {"weaponBat", "Bat", "levelAll", kFree, 41, 3, 112, 1},
    {"weaponSwordx", "Sword", "levelAll", kFree, 6, 4, 110, 1},
    {"weaponAxe", "Axe", "forest", kFree, 14, 5, 100, 1, {{"damage", 7}, {"criticalChance", 2}}},
    {"hammer", "Hammer", "levelAll", Total("meleeKills", 100), 12, 5, 126, 1.1},
    {"ramboKnife", "Combat Knife", "levelAll", Total("dmgDealt", 5000), 13, 4, 116, 1},
    {"weaponMace", "Mace", "levelAll", Total("meleeKills", 15), 4, 4, 116, 1},
    {"weaponSausage", "Sausage", "levelAll", kFree, 66, 5, 112, 1},
    {"weaponCactus", "Cactus", "levelAll", kFree, 65, 5, 112, 1},
    {"weaponBone", "Bone", "levelAll", Total("meleeKills", 100), 46, 4, 112, 1, {}, nullptr, {}, true},
    {"weaponKatana", "Katana", "levelAll", Total("meleeKills", 150), 43, 4, 132, 1},
    {"weaponDadao", "Dadao", "levelAll", Total("levelsCompleted", 100), 76, 4, 140, 1.1},
    {"weaponBroom", "Broom", "levelAll", Total("levelsCompleted", 25), 42, 3, 132, 1},
    {"weaponCloudSword", "Cloud sword", "levelAll", Total("dmgDealt", 10000), 45, 4, 148, 1.2},
    {"weaponBeeSpear",
     "Bee Spear",
     "none",
     kFree,
     1,
     kUnset,
     kUnset,
     1,
     {},
     "comboSetSpear",
     {"projectileSpear", 512}},
    {"weaponThrowingBone",
     "Throwing Bone",
     "none",
     kFree,
     1,
     kUnset,
     kUnset,
     1,
     {},
     "comboThrowable",
     {"projectileBone", 512}},
    {"weaponZombieHand",
     "Zombie Hand",
     "none",
     kFree,
     33,
     kUnset,
     64,
     1,
     {},
     "comboHand",
     {"projectileStrike", 64}},
    {"weaponChickenHead",
     "Chickenhead",
     "none",
     kFree,
     33,
     kUnset,
     64,
     1,
     {},
     "comboHand",
     {"projectileStrike", 64}},
    {"weaponMilitaryShovel",
     "Military Shovel",
     "none",
     kFree,
     33,
     kUnset,
     92,
     1,
     {},
     nullptr,
     {"projectileStrike", 128}},
    {"weaponHogBat", "Hog Bat", "none", kFree, 33, kUnset, 180, 1.5},
    {"doubleBladeAxe",
     "Double Blade For Skeleton",
     "none",
     kFree,
     34,
     kUnset,
     kUnset,
     2,
     {},
     nullptr,
     {},
     true},
    {"weaponBunnyCarrot",
     "Carrot sword",
     "forest",
     Total("statPlays", 25),
     33,
     5,
     100,
     1,
     {{"damage", 8}},
     nullptr,
     {},
     true},
    {"weaponChainsaw", "Chainsaw", "forest", Total("dmgDealt", 25000), 3, 5, 116, 1},
    {"weaponGuitar", "Guitar", "levelAll", Total("meleeKills", 50), 44, 4, 124, 1},
    {"weaponScythe", "Scythe", "levelAll", Total("dmgDealt", 50000), 56, 5, 112, 1},
    {"weaponPencil", "Pencil", "levelAll", Total("enemyWoodie", 25), 82, 5, 102, 1},
    {"weaponCrutch", "Crutch", "levelAll", kFree, 84, 5, 120, 1},
    {"weaponPan", "Pan", "levelAll", Total("shares", 10), 83, 5, 90, 1},
    {"weaponPirateSword", "Pirate Sword", "levelAll", Total("coinsCollected", 1000), 85, 5, 102, 1},
    {"weaponWrench", "Wrench", "levelAll", Total("bossStomper", 1), 91, 5, 110, 1},
    {"weaponPlunger", "Plunger", "levelAll", Total("enemySkeletonSmallr", 50), 98, 5, 110, 1},
    {"weaponLightsaber",
     "Energy Sword",
     "levelAll",
     Total("meleeKills", 150),
     49,
     4,
     148,
     1,
     {},
     nullptr,
     {},
     false,
     {Bgr(255, 95, 95), 64, 0}},
};

struct CosmeticRow {
    const char* id;
    const char* title;
    const char* slot;
    // The price before inflation. ItemCreate keeps 0 as 0 and raises the rest, so 25 becomes 35
    // with an inflation of 10.
    int listPrice;
    int depth;
    int icon;
    Lock lock = kFree;
    double animation = 0;
};

// A row may stop after the icon, which leaves it unlocked and with animation 0. The Christmas
// Lights write out kFree only to reach the animation field behind it.
constexpr CosmeticRow kCosmetics[] = {
    {"santaHat", "Santa hat", "slotHead", 25, -1, 52},
    {"itemHelmet", "Spiky helmet", "slotHead", 50, -2, 2},
    {"itemHoboHat", "Hobo Hat", "slotHead", 0, -1, 32},
    {"hardhat", "Hardhat", "slotHead", 25, 0, 1},
    {"militaryHelmet", "Helmet", "slotHead", 10, 0, 16},
    {"policeHat", "Police Hat", "slotHead", 50, -1, 5},
    {"tophat", "Tophat", "slotHead", 30, 0, 7},
    {"wizzardsHat", "Magical Hat", "slotHead", 30, 0, 24},
    {"propellerHat", "Propeller Hat", "slotHead", 25, -1, 25},
    {"itemPrisonHat", "Prison Hat", "slotHead", 30, 0, 63},
    {"itemRickWig", "Scientist Wig", "slotHead", 30, 0, 61},
    {"ramboWig", "Headband Wig", "slotHead", 50, 0, 18},
    {"itemAfro", "Afro", "slotHead", 50, 0, 68},
    {"itemPirateHat", "Pirate Hat", "slotHead", 50, 0, 72},
    {"itemHorns", "Horns", "slotHead", 25, 0, 71},
    {"asianHat", "Asian Hat", "slotHead", 25, -1, 74},
    {"itemVessaHair", "Vessa Hair", "slotHead", 25, -1, 77},
    {"itemMickeyEars", "Cartoon Ears", "slotHead", 25, 0, 81},
    {"itemNurseHat", "Nurse Hat", "slotHead", 25, 0, 88},
    {"itemWarmHat", "Warm Hat", "slotHead", 50, -2, 103},
    {"itemHatWig", "Fabulous Wig", "slotHead", 50, 0, 11},
    {"itemSkyrimHelmet", "Horned Helmet", "slotHead", 100, 0, 64},
    {"aviatorHat", "Aviator Hat", "slotHead", 30, -1, 59, Total("enemyPlanePilot", 3)},
    {"itemKimono", "Kimono", "slotPants", 50, 0, 62},
    {"itemDuckTire", "Duck Tire", "slotPants", 50, 0, 30},
    {"itemMinion", "Yellow Costume", "slotPants", 100, 0, 57},
    {"itemHotdog", "Hotdog", "slotPants", 100, 0, 54},
    {"itemCamera", "Camera", "slotNeck", 0, 0, 67, Total("shares", 3)},
    {"itemPumpkinHat", "Pumpkin Hat", "slotHead", 0, 0, 90, Total("bossPumpkin", 2)},
    {"itemGradCap", "Grad Cap", "slotHead", 35, 0, 92, Total("tutorialAttempts", 1)},
    {"itemMarioHat", "Plumber Hat", "slotHead", 60, 0, 97},
    {"itemAntlers", "Antlers", "slotHead", 50, 0, 99},
    {"itemSonicWig", "Spiky Wig", "slotHead", 60, 0, 100},
    {"itemVessaDress", "Vessa Dress", "slotPants", 50, 0, 78},
    {"redKimono", "Red Kimono", "slotPants", 50, 0, 75},
    {"itemDiaper", "Diaper", "slotPants", 50, 0, 70},
    {"itemBallerinaSkirt", "Ballerina Skirt", "slotPants", 50, 0, 29},
    {"itemLabCoat", "Lab Coat", "slotPants", 50, 0, 60},
    {"spikyPants", "Very Metal Pants", "slotPants", 50, 0, 8},
    {"suspenderPants", "Suspender Pants", "slotPants", 25, 0, 15},
    {"itemLeafPants", "Leaf Skirt", "slotPants", 25, 0, 36},
    {"itemSpeedos", "Swim Briefs", "slotPants", 50, 0, 37},
    {"ghostPants", "Ghost Outfit", "slotPants", 25, 0, 19},
    {"itemJacket", "Fancy Jacket", "slotPants", 50, 0, 53},
    {"itemMankini", "Mankini", "slotPants", 50, 0, 93},
    {"itemWhiteBeard", "White Beard", "slotNeck", 30, 0, 35},
    {"itemGoldChain", "Bling Bling", "slotNeck", 50, 0, 10},
    {"spikyChain", "Spiky Chain", "slotNeck", 50, 0, 21},
    {"mustache", "Mustache", "slotNeck", 20, 0, 17},
    {"itemMarioStache", "Mustache 2", "slotNeck", 20, 0, 95},
    {"itemFlowerGarland", "Flower Garland", "slotNeck", 25, 0, 55},
    {"itemChristmasLights", "Christmas Lights", "slotNeck", 100, 0, 102, kFree, 0.03},
    {"itemGlassesCrab", "Face Crab", "slotGlasses", 30, -2, 50},
    {"nerdGlasses", "Nerdy Glasses", "slotGlasses", 25, 0, 20},
    {"itemMonocle", "Flaming Monocle", "slotGlasses", 50, 0, 27},
    {"itemBlackMask", "Mask", "slotGlasses", 30, 1, 26},
    {"itemGlasses", "Stary Glasses", "slotGlasses", 50, 0, 9},
    {"itemCyclopEye", "Cyclop", "slotGlasses", 25, -1, 94},
    {"itemCuteEyes", "Cute Eyes", "slotGlasses", 25, -1, 96},
    {"itemEyePatch", "Eye Patch", "slotGlasses", 25, 0, 79, Total("vehiclesStolen", 3)},
    {"itemPumpkinSuit", "Pumpkin Suit", "slotPants", 0, 0, 89, Total("bossPumpkin", 1)},
    {"itemAviators", "Aviator Glasses", "slotGlasses", 50, 0, 80},
};

// Read as each record is created and added into its price, so a change of the config afterwards
// leaves the prices already made as they are.
int Inflation() {
    const Config* config = Singleton<Config>();
    return config ? config->inflation : kDefaultInflation;
}

void SetLock(Item& item, const Lock& lock) {
    if (lock.stat)
        ItemSetUnlockCondition(item, ItemCreateUnlockCondition(lock.stat, lock.value), lock.source);
}

// Tells unset from zero: the Energy Sword's taper of 0 replaces the default 1, while an unset
// taper leaves the 1 in place.
void SetNumber(Item& item, int index, Number value) {
    if (value) ItemAddProperty(item, index, *value);
}

// Expects a slot that ItemIsWeapon accepts, since that is what makes ItemCreate fill in the weapon
// fields this function does not set, such as the combo set and the weight.
void CreateRanged(const RangedRow& row, const char* biome = "levelAll") {
    // A reference to the stored record, not a copy, so the lines below edit the catalogue itself.
    // The two zeros are the list price and the depth; weapons get no price.
    Item& item = ItemCreate(row.id, row.title, Picture(row.id), row.icon, "invSlotWeaponAlt", biome, 0, 0);
    const std::string ranged = row.ownRangedPicture ? Picture(row.id, "_ranged") : item.itemSprite;
    WeaponRanged(item, ranged, row.range, row.projectile);
    // Has to follow WeaponRanged, which sets the drain to 1. Done earlier, the Shotgun's 3 would
    // be lost.
    item.wpnAmmoDrain = row.ammoDrain;
    ItemAddProperty(item, kPropDamage, row.damage);
    ItemAddProperty(item, kPropLength, row.length);
    SetNumber(item, kPropShots, row.shots);
    SetNumber(item, kPropShotAngle, row.shotAngle);
    SetNumber(item, kPropShotDelay, row.shotDelay);
    SetNumber(item, kPropSpread, row.spread);
    item.wpnAngleFix = row.angleFix;
    SetLock(item, row.lock);
}

void CreateMelee(const MeleeRow& row) {
    Item& item = ItemCreate(row.id, row.title, Picture(row.id), row.icon, "slotWeapon", row.biome, 0, 0);
    // Comes before WeaponEnemy because both write wpnSpriteRangedEnemy. In this order a row with a
    // projectile and an enemy picture of its own keeps the enemy picture.
    if (row.shot.projectile) WeaponRanged(item, item.itemSprite, row.shot.range, row.shot.projectile);
    if (row.ownEnemyPicture) WeaponEnemy(item, Picture(row.id, "_enemy"));
    // Unset for the records whose hits take their damage from elsewhere, which leaves the default
    // of 3.
    SetNumber(item, kPropDamage, row.damage);
    SetNumber(item, kPropLength, row.length);
    SetNumber(item, kPropTrailColor, row.trail.color);
    SetNumber(item, kPropTrailWidth, row.trail.width);
    SetNumber(item, kPropTrailTaper, row.trail.taper);
    for (const ItemBuff& buff : row.buffs) {
        if (!buff.itemProp.empty()) ItemAddBuff(item, buff.itemProp, buff.itemPropBaseValue);
    }
    item.wpnWeight = row.weight;
    if (row.comboSet) item.wpnComboSet = row.comboSet;
    SetLock(item, row.lock);
}

void CreateCosmetic(const CosmeticRow& row) {
    Item& item = ItemCreate(row.id, row.title, Picture(row.id), row.icon, row.slot, "levelAll", row.listPrice,
                            row.depth);
    // Written after creation because ItemCreate takes no animation and sets it to 0.
    item.itemAnimation = row.animation;
    SetLock(item, row.lock);
}

// Creation order: the first thirteen ranged weapons, the melee weapons, the Ice Staff, the cosmetics.
void CreateRecords() {
    for (int i = 0; i < kRangedBeforeMelee; ++i) {
        CreateRanged(kRanged[i]);
    }
    for (const MeleeRow& row : kMelee) {
        CreateMelee(row);
    }
    // The row that the loop above stops short of, with its biome given here because RangedRow has
    // no field for one.
    CreateRanged(kRanged[kRangedBeforeMelee], "snow");
    for (const CosmeticRow& row : kCosmetics) {
        CreateCosmetic(row);
    }
}

void ItemsListCreateGrimsow() {
    {
        // Lives exactly as long as the inner block, so it covers the creation of all records and
        // has ended before ItemsCheckUnlocks runs.
        const UnlockFlagsScope flags;
        CreateRecords();
    }
    // Waits until the catalogue is complete, so one pass can take in every record.
    ItemsCheckUnlocks();
}

// Starts all four pictures as the item's own, which makes the weapon drawable before WeaponRanged
// or WeaponEnemy replaces some of them. It copies itemSprite, so that must be set first.
void SetWeaponDefaults(Item& item) {
    item.wpnSpriteMelee = item.itemSprite;
    item.wpnSpriteRanged = item.itemSprite;
    item.wpnSpriteMeleeEnemy = item.itemSprite;
    item.wpnSpriteRangedEnemy = item.itemSprite;
    item.wpnRanged = 0;
    item.wpnComboSet = kComboDefault;
    item.wpnWeight = 1;
    item.wpnAngleFix = 0;
    item.wpnProjectile = "projectileBullet";
}

}  // namespace

// The reference outlives a rebuild, because ItemsInit assigns into the same catalogue object.
// Iterators and pointers to single items do not.
const std::unordered_map<std::string, Item>& items() {
    return catalogue().byId;
}

const std::vector<std::string>& itemList() {
    return catalogue().ids;
}

// Starts over completely: the kept levels go along with the records, and any Item pointer or
// reference taken earlier is dangling afterwards.
void ItemsInit() {
    catalogue() = ItemCatalogue{};
    ItemsListCreateGrimsow();
}

// Fills a local record and moves it into the map at the end. Creating an id a second time
// therefore replaces the whole record, with its buffs, lock and properties, at the same address,
// so references to the old record see the new one.
Item& ItemCreate(std::string_view id, std::string_view title, std::string_view sprite, int icon,
                 std::string_view slot, std::string_view biome, int listPrice, int depth) {
    Item item;
    item.itemId = id;
    item.itemSprite = sprite;
    item.itemIcon = icon;
    item.itemTitle = title;
    item.itemBiome = biome;
    item.itemSLot = slot;
    item.itemLevel = 1;
    item.itemAnimation = 0;
    // A list price of 0 stays free instead of costing the bare inflation.
    item.itemPrice = listPrice == 0 ? 0 : listPrice + Inflation();
    item.itemDepth = depth;
    item.itemLockable = 0;
    item.itemLockString = "";
    // Needs the slot and the sprite from above: ItemIsWeapon reads the slot, and the defaults copy
    // the sprite.
    if (ItemIsWeapon(item)) SetWeaponDefaults(item);
    // Given to cosmetics too, so these five can be asked of any new item. Length and the shot
    // numbers are not among them and exist only where a row adds them.
    item.itemProperties = {{kPropDamage, 3},
                           {kPropTrailColor, kWhite},
                           {kPropTrailWidth, 58},
                           {kPropTrailTaper, 1},
                           {kPropSpread, 1}};
    const std::string key(id);
    ItemCatalogue& c = catalogue();
    // Asked before byId[key] below, which would insert the key and make the test fail for every
    // id. A repeated id keeps its first place in the list and is not listed twice.
    if (!c.byId.count(key)) c.ids.push_back(key);
    Item& stored = c.byId[key];
    stored = std::move(item);
    return stored;
}

// Appends without looking for an equal id, so adding the same buff twice leaves two entries.
void ItemAddBuff(Item& item, std::string_view buffId, double baseValue) {
    item.itemBuffs.push_back({std::string(buffId), baseValue});
}

// Replaces the value already under the index, unlike ItemAddBuff, which is how a row overrides the
// defaults.
void ItemAddProperty(Item& item, int index, double value) {
    item.itemProperties[index] = value;
}

// Sets both ranged pictures and resets the ammo drain to 1, so a caller that wants another drain
// or another enemy picture writes it afterwards. The melee pictures stay as they were.
void WeaponRanged(Item& item, std::string_view rangedSprite, double range, std::string_view projectileKind) {
    item.wpnRanged = 1;
    item.wpnSpriteRanged = rangedSprite;
    item.wpnSpriteRangedEnemy = rangedSprite;
    item.wpnRangedRange = range;
    item.wpnProjectile = projectileKind;
    item.wpnAmmoDrain = 1;
}

// Covers both ways of holding the weapon and so overwrites the enemy picture that WeaponRanged
// set.
void WeaponEnemy(Item& item, std::string_view enemySprite) {
    item.wpnSpriteMeleeEnemy = enemySprite;
    item.wpnSpriteRangedEnemy = enemySprite;
}

// Decides by the exact slot name: CreateMelee uses the first and CreateRanged the second. A weapon
// under another slot name would miss its defaults in ItemCreate.
bool ItemIsWeapon(const Item& item) {
    return item.itemSLot == "slotWeapon" || item.itemSLot == "invSlotWeaponAlt";
}

// nullptr for an unknown id. The pointer leads into the catalogue, so changes through it are seen
// by everyone, and it must not be kept across ItemsInit.
Item* ItemGetById(std::string_view id) {
    std::unordered_map<std::string, Item>& byId = catalogue().byId;
    const auto it = byId.find(std::string(id));
    return it == byId.end() ? nullptr : &it->second;
}

// Falls back to the record's own itemLevel, 1 after ItemCreate, until ItemKeepLevel has stored a
// level for this id.
double ItemLastLevel(const Item& item) {
    const std::unordered_map<std::string, double>& lastLevels = catalogue().lastLevels;
    const auto it = lastLevels.find(item.itemId);
    return it == lastLevels.end() ? item.itemLevel : it->second;
}

// Stored by id beside the records, so the item can stay const and the level survives the record
// being created again. A later call replaces the level of an earlier one.
void ItemKeepLevel(const Item& item, double level) {
    catalogue().lastLevels[item.itemId] = level;
}

// Answers 0 both for a stored 0 and for a failure; only the log tells them apart. The Snake Gun,
// whose row leaves the shots unset, gives 0 and a log line for kPropShots, but 1 for kPropSpread
// from the defaults.
double ItemProp(const Item* item, int index) {
    if (!item) {
        Log("ERROR: item property map is not set");
        return 0;
    }
    const auto it = item->itemProperties.find(index);
    if (it == item->itemProperties.end()) {
        Log("ERROR: can't find property in this item map");
        return 0;
    }
    return it->second;
}
