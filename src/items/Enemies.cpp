/*
 * Fills the enemy catalogue from a constant table and answers lookups by id. EnemiesInit clears
 * the old contents, creates each row's record with its hit points and damage, then registers the
 * names as strings. The map owns the records, while two vectors keep the creation order beside it.
 * EnemiesInit has to run before the lookups can find anything, and running it again invalidates
 * pointers handed out earlier.
 */
#include "items/Enemies.hpp"

#include <unordered_map>

#include "engine/Runtime.hpp"
#include "shell/Settings.hpp"

namespace {

// The catalogue, kept in the game's runtime.
struct EnemyCatalogue {
    std::unordered_map<std::string, EnemyRecord> enemyMap;
    // Points into enemyMap. Inserting into an unordered_map may rehash it but never moves its
    // elements, so these pointers hold until a record is erased or the catalogue is replaced.
    std::vector<const EnemyRecord*> enemyRecords;
    std::vector<std::string> enemyIds;
};

EnemyCatalogue& catalogue() {
    return eng::Runtime::current().gameData<EnemyCatalogue>();
}

struct EnemyRow {
    const char* id;
    const char* name;
    const char* object;
    const char* type;
    int portrait;
    double hp, dmg;
};

constexpr EnemyRow kCatalogue[] = {
    {"bossPumpkin", "Pumpkin", "BossPumpkin", "enemyTypeBoss", 13, 200, 5},
    {"bossStomper", "Stomper", "BossStomper", "enemyTypeBoss", 12, 200, 5},
    {"enemyZombie", "Zombie", "EnemyZombie", "charger", 1, 20, 5},
    {"enemyZombieBomber", "Bombie", "EnemyZombie", "charger", 3, 20, 10},
    {"enemyNinja", "Ninja", "EnemyZombie", "enemyFighter", 2, 35, 7},
    {"enemyHedgehog", "Hedge", "EnemyRig", "enemyFighter", 9, 12, 5},
    {"enemyWoodie", "Woodie", "EnemyRig", "enemyFighter", 7, 20, 5},
    {"enemyBoneThrower", "Boner", "EnemyRig", "enemyFighter", 11, 15, 5},
    {"enemyShroomie", "Shroomie", "EnemyRig", "enemyFighter", 8, 3, 3},
    {"enemyBazooka", "Zooker", "EnemyZombie", "enemyFighter", 4, 20, 10},
    {"enemyHog", "Hogster", "EnemyRig", "kamikaze", 6, 50, 10},
    {"enemyRig", "Skelington", "EnemyRig", "enemyFighter", 10, 50, 12},
    {"enemyPlanePilot", "Pilot", "EnemyZombie", "enemyZombie", 5, 15, 5},
    {"enemySkeletonSmallr", "Skeletonlet", "EnemyRig", "enemyFighter", 0, 20, 5},
};

}  // namespace

const std::unordered_map<std::string, EnemyRecord>& enemies() {
    return catalogue().enemyMap;
}

const std::vector<const EnemyRecord*>& enemyList() {
    return catalogue().enemyRecords;
}

void EnemiesInit() {
    catalogue() = EnemyCatalogue{};
    for (const EnemyRow& row : kCatalogue) {
        EnemySetProperties(EnemyCreate(row.id, row.name, row.object, row.type, row.portrait), row.hp,
                           row.dmg);
    }
    // Runs over the finished list, so each enemy id becomes a string key whose text is the display
    // name: enemyNinja gives Ninja.
    for (const EnemyRecord* record : catalogue().enemyRecords) {
        StrSet(record->at("enemyID").text(), record->at("enemyName").text());
    }
}

EnemyRecord& EnemyCreate(std::string_view id, std::string_view name, std::string_view object,
                         std::string_view type, int portrait) {
    const std::string key(id);
    EnemyCatalogue& c = catalogue();
    // Asked before operator[] below, which inserts the key and would make every id look known.
    const bool known = c.enemyMap.count(key) > 0;
    EnemyRecord& record = c.enemyMap[key];
    // Replaces the whole record, so a repeated id loses its hit points and damage until
    // EnemySetProperties runs again; it keeps its address and its place in the order.
    record = {
        {"enemyID", key},
        {"enemyName", std::string(name)},
        {"enemyObject", std::string(object)},
        {"enemyType", std::string(type)},
        {"enemyKeyPortrait", portrait},
    };
    if (!known) {
        c.enemyRecords.push_back(&record);
        c.enemyIds.push_back(key);
    }
    return record;
}

void EnemySetProperties(EnemyRecord& record, double hp, double damage) {
    record["enemyKeyHp"] = hp;
    record["enemyKeyDmg"] = damage;
}

const EnemyRecord* EnemyGet(std::string_view id) {
    const auto& map = catalogue().enemyMap;
    const auto it = map.find(std::string(id));
    return it == map.end() ? nullptr : &it->second;
}

bool EnemyIsBoss(const EnemyRecord& record) {
    const auto it = record.find("enemyType");
    return it != record.end() && it->second.text() == "enemyTypeBoss";
}

const std::vector<std::string>& EnemyIds() {
    return catalogue().enemyIds;
}
