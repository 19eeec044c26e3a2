/*
 * Turns a row of the enemy catalogue into a living enemy: the row's object name picks the body,
 * then its id and type set the few fields that depend on the kind. The name list only decides
 * whether a debug line is written, so a new kind has to be added both there and in the chain that
 * creates bodies.
 */
#include "world/EnemyKinds.hpp"

#include <array>
#include <string>
#include <string_view>

#include "engine/Runtime.hpp"
#include "world/BossPumpkin.hpp"
#include "world/BossStomper.hpp"
#include "world/Enemy.hpp"
#include "world/RigFighters.hpp"
#include "world/Zombies.hpp"

namespace {

// The object names of the enemy catalogue.
constexpr std::array<std::string_view, 4> kKinds = {"EnemyZombie", "EnemyRig", "BossPumpkin", "BossStomper"};
constexpr double kBossValue = 100;
constexpr double kBigKindCount = 3;

bool known(std::string_view objectName) {
    for (std::string_view kind : kKinds) {
        if (kind == objectName) return true;
    }
    return false;
}

// Runs on the finished body, so these values replace the ones it was created with; other ids and
// types keep theirs.
void kindDefaults(Enemy& enemy, std::string_view id, std::string_view type) {
    if (type == "enemyTypeBoss") {
        enemy.boss = 1;
        enemy.value = kBossValue;
    }
    if (id == "enemyHog" || id == "enemyRig") enemy.count = kBigKindCount;
}

Enemy* createBody(eng::Runtime& rt, std::string_view object, double x, double y) {
    if (object == "EnemyZombie") return rt.create<EnemyZombie>(x, y);
    if (object == "EnemyRig") return rt.create<EnemyRig>(x, y);
    if (object == "BossStomper") return rt.create<BossStomper>(x, y);
    if (object == "BossPumpkin") return rt.create<BossPumpkin>(x, y);
    // The fallback keeps the result usable for a name outside the chain, since the caller
    // dereferences it unchecked.
    return rt.create<Enemy>(x, y);
}

}  // namespace

Enemy* EnemyCreateObject(const EnemyRecord& row, double x, double y) {
    eng::Runtime& rt = eng::Runtime::current();
    const std::string object = row.at("enemyObject").text();
    if (!known(object)) rt.debug().write("Unknown enemy object: " + object);
    Enemy* enemy = createBody(rt, object, x, y);
    kindDefaults(*enemy, row.at("enemyID").text(), row.at("enemyType").text());
    return enemy;
}
