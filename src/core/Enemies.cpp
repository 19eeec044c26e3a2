/*
 * Builds the enemy catalogue and answers lookups in it. A row finder has to be registered before
 * EnemiesInit, which walks a fixed list of ids, asks the finder for each row and stores it as a
 * record. The map owns the records, while two vectors keep the creation order that an unordered
 * map lacks.
 */
#include "core/Enemies.hpp"

#include <unordered_map>

#include "core/Settings.hpp"
#include "engine/Runtime.hpp"

namespace {

// The catalogue, kept in the game's runtime.
struct EnemyCatalogue {
    std::unordered_map<std::string, EnemyRecord> enemyMap;
    std::vector<const EnemyRecord*> enemyRecords;
    std::vector<std::string> enemyIds;
};

EnemyCatalogue& catalogue() {
    return eng::Runtime::current().gameData<EnemyCatalogue>();
}

// The catalogue's order, which the custom-training grid keeps. Each kind's row is with its body's code
// (EnemyKinds.hpp).
constexpr std::string_view kCatalogueOrder[] = {
    "bossPumpkin",   "bossStomper", "enemyZombie",      "enemyZombieBomber",   "enemyNinja",
    "enemyHedgehog", "enemyWoodie", "enemyBoneThrower", "enemyShroomie",       "enemyBazooka",
    "enemyHog",      "enemyRig",    "enemyPlanePilot",  "enemySkeletonSmallr",
};

struct EnemyRowSource {
    EnemyRowOf rowOf = nullptr;
};

void addKind(std::string_view id) {
    const EnemyRowOf rowOf = eng::Runtime::current().gameData<EnemyRowSource>().rowOf;
    // Without a registered finder each id takes the same path as an unknown one: it is reported
    // and skipped, and the rest keep their order.
    const std::optional<EnemyRow> row = rowOf ? rowOf(id) : std::nullopt;
    if (!row) {
        eng::Runtime::current().debug().write("No enemy kind for the catalogue id " + std::string(id));
        return;
    }
    EnemySetProperties(EnemyCreate(row->id, row->name, row->object, row->type, row->portrait), row->hp,
                       row->dmg);
}

}  // namespace

const std::unordered_map<std::string, EnemyRecord>& enemies() {
    return catalogue().enemyMap;
}

const std::vector<const EnemyRecord*>& enemyList() {
    return catalogue().enemyRecords;
}

void EnemiesRegisterRows(eng::Runtime& rt, EnemyRowOf rowOf) {
    rt.gameData<EnemyRowSource>().rowOf = rowOf;
}

void EnemiesInit() {
    // Map and pointer list are replaced together, since the pointers lead into the map. Record
    // pointers taken before a repeated call do not survive it.
    catalogue() = EnemyCatalogue{};
    for (std::string_view id : kCatalogueOrder)
        addKind(id);
    for (const EnemyRecord* record : catalogue().enemyRecords) {
        StrSet(record->at("enemyID").text(), record->at("enemyName").text());
    }
}

EnemyRecord& EnemyCreate(std::string_view id, std::string_view name, std::string_view object,
                         std::string_view type, int portrait) {
    const std::string key(id);
    EnemyCatalogue& c = catalogue();
    const bool known = c.enemyMap.count(key) > 0;
    // References to unordered_map elements stay valid when the map grows, which is what lets
    // enemyRecords hold plain pointers. An id created again reuses its element and its place in
    // the order, so neither list gets a duplicate.
    EnemyRecord& record = c.enemyMap[key];
    // The assignment replaces the whole record, so hit points and damage set earlier are gone
    // until EnemySetProperties runs again.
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
