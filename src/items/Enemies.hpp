#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/Value.hpp"

// An enemy catalogue entry: "enemyID", "enemyName", "enemyObject" (the object type's name), "enemyType",
// "enemyKeyPortrait", "enemyKeyHp", "enemyKeyDmg".
using EnemyRecord = ValueMap;

// The catalogue, built once at start-up: records by id, and the same records in creation order (the order
// of the custom-training grid).
const std::unordered_map<std::string, EnemyRecord>& enemies();
const std::vector<const EnemyRecord*>& enemyList();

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
