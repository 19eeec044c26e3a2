/*
 * Links the enemy catalogue to the classes that carry each kind, through one table searched in two
 * ways. A catalogue id is looked up by asking each body's kindOf, while creation matches the row's
 * object name. The lookup hands back the object name that creation later matches, so both must
 * come from the same table row.
 */
#include "fighters/EnemyKinds.hpp"

#include <array>
#include <string>
#include <string_view>

#include "engine/Runtime.hpp"
#include "fighters/BossPumpkin.hpp"
#include "fighters/BossStomper.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/RigFighters.hpp"
#include "fighters/Zombies.hpp"

namespace {

constexpr double kBossValue = 100;

// Drops the id so that bodies which do not need it at creation still fit the table's function
// pointer type.
template <class T>
Enemy* createAt(eng::Runtime& rt, double x, double y, std::string_view) {
    return rt.create<T>(x, y);
}

Enemy* createRig(eng::Runtime& rt, double x, double y, std::string_view id) {
    Enemy* rig = rt.create<EnemyRig>(x, y);
    // The spawner counts the wave down right away, before the kind's own set-up a frame later.
    rig->count = RigFighterWaveCount(id);
    return rig;
}

// The object names of the enemy catalogue, the bodies they make for a catalogue id and the kinds each
// body holds.
struct BodyKind {
    std::string_view object;
    Enemy* (*create)(eng::Runtime&, double, double, std::string_view id);
    const EnemyKind* (*kindOf)(std::string_view id);
};

// Both searches stop at the first match, so an id claimed by two bodies would go to the earlier
// row.
constexpr std::array<BodyKind, 4> kBodies = {{
    {"EnemyZombie", createAt<EnemyZombie>, ZombieKindOf},
    {"EnemyRig", createRig, RigFighterKindOf},
    {"BossPumpkin", createAt<BossPumpkin>, BossPumpkinKindOf},
    {"BossStomper", createAt<BossStomper>, BossStomperKindOf},
}};

Enemy* createBody(eng::Runtime& rt, std::string_view object, std::string_view id, double x, double y) {
    for (const BodyKind& body : kBodies) {
        if (body.object == object) return body.create(rt, x, y, id);
    }
    // The caller still gets an enemy it can use, only without a kind's own body.
    rt.debug().write("Unknown enemy object: " + std::string(object));
    return rt.create<Enemy>(x, y);
}

}  // namespace

EnemyKindFound EnemyKindOf(std::string_view id) {
    for (const BodyKind& body : kBodies) {
        if (const EnemyKind* kind = body.kindOf(id)) return {kind, body.object};
    }
    return {};
}

Enemy* EnemyCreateObject(const EnemyRecord& row, double x, double y) {
    eng::Runtime& rt = eng::Runtime::current();
    Enemy* enemy = createBody(rt, row.at("enemyObject").text(), row.at("enemyID").text(), x, y);
    if (EnemyIsBoss(row)) {
        enemy->boss = 1;
        enemy->value = kBossValue;
    }
    return enemy;
}

std::optional<EnemyRow> EnemyCatalogueRow(std::string_view id) {
    const EnemyKindFound found = EnemyKindOf(id);
    // A null kind is the sole sign of an unknown id, so it is tested before the dereference.
    if (!found.kind) return std::nullopt;
    const EnemyKind& k = *found.kind;
    return EnemyRow{k.id, k.name, found.object, k.type, k.portrait, k.hp, k.dmg};
}
