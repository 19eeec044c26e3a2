#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Value.hpp"

namespace eng {
class Runtime;
}

// An enemy catalogue entry: "enemyID", "enemyName", "enemyObject" (the object type's name), "enemyType",
// "enemyKeyPortrait", "enemyKeyHp", "enemyKeyDmg".
using EnemyRecord = ValueMap;

// The catalogue, built once at start-up: records by id, and the same records in creation order (the order
// of the custom-training grid).
const std::unordered_map<std::string, EnemyRecord>& enemies();
const std::vector<const EnemyRecord*>& enemyList();

// A kind's catalogue row as the enemy kinds hold it (EnemyKinds.hpp). The kinds register at boot how their
// rows are found; the catalogue is filled from them in its own order, and stays empty without them.
struct EnemyRow {
    std::string_view id, name, object, type;
    int portrait = 0;
    double hp = 0, dmg = 0;
};
using EnemyRowOf = std::optional<EnemyRow> (*)(std::string_view id);
void EnemiesRegisterRows(eng::Runtime& rt, EnemyRowOf rowOf);

void EnemiesInit();
EnemyRecord& EnemyCreate(std::string_view id, std::string_view name, std::string_view object,
                         std::string_view type, int portrait = 0);
void EnemySetProperties(EnemyRecord& record, double hp, double damage);

// nullptr for an id the catalogue lacks.
const EnemyRecord* EnemyGet(std::string_view id);
// Whether the entry is one of the bosses, which its "enemyType" marks.
bool EnemyIsBoss(const EnemyRecord& record);
// The enemy ids in creation order.
const std::vector<std::string>& EnemyIds();
