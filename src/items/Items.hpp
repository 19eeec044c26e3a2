#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The statistic and threshold that open a lock: the lock opens when the statistic is at or above the value.
struct UnlockCondition {
    std::string stat;
    double value = 0;
};

// Which statistics map a lock is judged against ("lockStats").
inline constexpr int kLockStatsTotal = 0;
inline constexpr int kLockStatsBest = 1;
inline constexpr int kLockStatsRun = 2;

// One buff an item gives: its id and its value at item level 0.
struct ItemBuff {
    std::string itemProp;
    double itemPropBaseValue = 0;
};

// Weapon numbers kept by index in "itemProperties".
inline constexpr int kPropDamage = 0;
inline constexpr int kPropLength = 5;
inline constexpr int kPropTrailColor = 6;
inline constexpr int kPropTrailWidth = 7;
inline constexpr int kPropTrailTaper = 8;
inline constexpr int kPropShots = 9;
inline constexpr int kPropShotAngle = 10;
inline constexpr int kPropShotDelay = 11;
inline constexpr int kPropSpread = 12;

// Combo sets, as the item key `wpnComboSet` names them.
inline constexpr const char* kComboZombieFighter = "comboZombieFighter";
inline constexpr const char* kComboDefault = "comboDefault";
inline constexpr const char* kComboOverheadSwing = "comboOverheadSwing";
inline constexpr const char* kComboHand = "comboHand";

// A catalogue record. No file stores a record (files keep only ids), so it is a plain struct; its fields
// carry the record keys' own names so that "itemPrice" reads as item.itemPrice everywhere. Pictures are
// sprite names, looked up in the sprite table where they are drawn. Features use the same record for their
// lock (only the id, the title and the lock fields are filled).
struct Item {
    std::string itemId;
    std::string itemTitle;
    std::string itemSprite;
    int itemIcon = 0;  // frame of "sprite_item_icons"
    std::string itemSLot;
    std::string itemBiome;  // "none" keeps the record out of every item grid
    double itemLevel = 1;
    int itemPrice = 0;
    int itemDepth = 0;
    double itemAnimation = 0;

    int itemLockable = 0;
    int itemLocked = 0;  // only lockable records are ever locked
    UnlockCondition itemUnlock;
    int lockStats = kLockStatsTotal;
    std::string itemLockString;

    std::map<int, double> itemProperties;
    std::vector<ItemBuff> itemBuffs;

    // Weapon records only ("slotWeapon" and "invSlotWeaponAlt").
    std::string wpnSpriteMelee;
    std::string wpnSpriteRanged;
    std::string wpnSpriteMeleeEnemy;
    std::string wpnSpriteRangedEnemy;
    int wpnRanged = 0;
    double wpnRangedRange = 0;
    std::string wpnProjectile;
    int wpnAmmoDrain = 0;
    std::string wpnComboSet;
    double wpnWeight = 1;
    double wpnAngleFix = 0;
};

inline constexpr const char* kItemIconSprite = "sprite_item_icons";

// The current game's catalogue, filled by ItemsInit and kept for the whole game: records by id, and the ids
// in creation order (the order of every item grid).
const std::unordered_map<std::string, Item>& items();
const std::vector<std::string>& itemList();

// Builds the catalogue, then runs the item unlock pass.
void ItemsInit();

// listPrice 0 stays free; any other list price gains the shop's inflation.
Item& ItemCreate(std::string_view id, std::string_view title, std::string_view sprite, int icon,
                 std::string_view slot, std::string_view biome, int listPrice, int depth);
void ItemAddBuff(Item& item, std::string_view buffId, double baseValue);
void ItemAddProperty(Item& item, int index, double value);
void WeaponRanged(Item& item, std::string_view rangedSprite, double range, std::string_view projectileKind);
void WeaponEnemy(Item& item, std::string_view enemySprite);

bool ItemIsWeapon(const Item& item);
// The catalogue record itself, shared by every caller; nullptr for an id the catalogue lacks ("itemNone").
Item* ItemGetById(std::string_view id);
// The level last given to an equip of a record, kept beside the shared record so the record itself never
// changes; a record never given one has its own "itemLevel".
double ItemLastLevel(const Item& item);
void ItemKeepLevel(const Item& item, double level);
// 0 when there is no item or the index is not set.
double ItemProp(const Item* item, int index);
