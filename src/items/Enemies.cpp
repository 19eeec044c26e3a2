#include "items/Enemies.hpp"

#include <unordered_map>

#include "shell/Settings.hpp"

namespace {

std::unordered_map<std::string, EnemyRecord> enemies;
std::vector<std::string> enemyList;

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

void EnemiesInit() {
    enemies.clear();
    enemyList.clear();
    for (const EnemyRow& row : kCatalogue) {
        EnemySetProperties(EnemyCreate(row.id, row.name, row.object, row.type, row.portrait), row.hp,
                           row.dmg);
    }
    for (const std::string& id : enemyList) {
        StrSet(id, enemies.at(id).at("enemyName").text());
    }
}

EnemyRecord& EnemyCreate(std::string_view id, std::string_view name, std::string_view object,
                         std::string_view type, int portrait) {
    const std::string key(id);
    EnemyRecord& record = enemies[key];
    record = {
        {"enemyID", key},
        {"enemyName", std::string(name)},
        {"enemyObject", std::string(object)},
        {"enemyType", std::string(type)},
        {"enemyKeyPortrait", portrait},
    };
    enemyList.push_back(key);
    return record;
}

void EnemySetProperties(EnemyRecord& record, double hp, double damage) {
    record["enemyKeyHp"] = hp;
    record["enemyKeyDmg"] = damage;
}

const EnemyRecord* EnemyGet(std::string_view id) {
    const auto it = enemies.find(std::string(id));
    return it == enemies.end() ? nullptr : &it->second;
}

const std::vector<std::string>& EnemyIds() {
    return enemyList;
}
