#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/Value.hpp"

// An enemy catalogue entry: "enemyID", "enemyName", "enemyObject" (the object type's name), "enemyType",
// "enemyKeyPortrait", "enemyKeyHp", "enemyKeyDmg".
using EnemyRecord = ValueMap;

void EnemiesInit();
EnemyRecord& EnemyCreate(std::string_view id, std::string_view name, std::string_view object,
                         std::string_view type, int portrait = 0);
void EnemySetProperties(EnemyRecord& record, double hp, double damage);

// nullptr for an id the catalogue lacks.
const EnemyRecord* EnemyGet(std::string_view id);
// The enemy ids in creation order.
const std::vector<std::string>& EnemyIds();
