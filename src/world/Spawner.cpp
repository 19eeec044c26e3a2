/*
 * Keeps a floor stocked with enemies until its quota is spent, then ends the wave.
 * LevelControlSpawnUpdate derives budget and quota from the floor index and has to run before the
 * wave checks that use them. Each check takes a census of the living, draws an id from the
 * preset's set or a floor pool, and passes it to spawnOne, which picks the place and creates the
 * enemy through SpawnEnemy. The running state lives in LevelControl, and the check keeps itself
 * going by re-arming alarm 2.
 */
#include "world/Spawner.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/Enemies.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/MathHelpers.hpp"
#include "core/Mods.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/EnemyKinds.hpp"
#include "fighters/Npc.hpp"
#include "fighters/Vehicle.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelObjectKinds.hpp"

namespace {

constexpr int kInvalidSetFrames = 150;

using Pool = std::vector<std::string>;

// Repeats each id by its weight, so a uniform draw becomes a weighted one: zombie 2 and bomber 1
// give three entries, and the zombie comes up two times in three.
Pool weighted(std::initializer_list<std::pair<const char*, int>> entries) {
    Pool pool;
    for (const auto& [id, weight] : entries)
        pool.insert(pool.end(), weight, id);
    return pool;
}

struct Census {
    int count = 0;
    double value = 0;
    double left = 0, right = 0;
};

// Sums worth as well as heads, since the budget is measured in worth. An enemy exactly on the
// middle counts to the left.
Census countEnemies(LevelControl& control) {
    Census census;
    const double middle = control.current->startx + control.current->dist / 2;
    for (const Enemy& enemy : control.rt().each<Enemy>()) {
        if (enemy.dead || enemy.bodyPart) continue;
        ++census.count;
        census.value += enemy.value;
        (enemy.x > middle ? census.right : census.left) += enemy.value;
    }
    return census;
}

// Inactive characters don't hold the wave here; the wave check counts them as leaving instead.
bool npcHolds(LevelControl& control) {
    for (const Npc& npc : control.rt().each<Npc>()) {
        if (npc.active) return true;
    }
    return false;
}

// Without a hero this gives spot 0, so placement is then measured from there.
double heroSpot(LevelControl& control) {
    const Character* hero = GameFirstHero(control.rt());
    return hero ? std::round(LevelSpotFromDist(control, hero->x)) : 0;
}

// Floor indices count from 0, so the boss floors are 9, 19, 29 and so on.
bool bossFloor(int index) {
    return index > 0 && (index + 1) % 10 == 0;
}

// From the preset's set, never the last kind twice while the set offers another. Empty for an empty set.
std::string drawFromSet(LevelControl& control) {
    return RandFromList(*control.enemySet, control.lastZid);
}

std::string drawKind(LevelControl& control) {
    eng::Random& random = control.rt().random();
    if (bossFloor(control.level)) {
        // The boss replaces the floor's whole quota. Its own count is subtracted later in
        // spawnOne, and the wave check lifts the negative result back to 0.
        control.stageEnemyCount = 0;
        return random.choose({std::string("bossPumpkin"), std::string("bossStomper")});
    }
    return random.choose(SpawnerPool(control.biome, control.level));
}

constexpr EnemyArrival kAnyOther;

// How a kind comes in; an id of no kind comes as a common one does.
const EnemyArrival& arrivalOf(std::string_view id) {
    const EnemyKind* kind = EnemyKindOf(id).kind;
    return kind ? kind->arrival : kAnyOther;
}

struct Placement {
    double offset = 0;
    double side = 1;
};

Placement placementOf(LevelControl& control, const EnemyArrival& arrival, double spot, double spawnSide,
                      double heroSide) {
    // The offset cancels the hero's spot: with the bound at spot 40 and the hero at 12 it is 29,
    // which lands at 41, one past the bound.
    if (arrival.side == ArrivalSide::PastRightBound)
        return {LevelSpotFromDist(control, control.rightBound) - spot + 1, 1};
    const auto offset = static_cast<double>(control.rt().random().range(arrival.nearest, arrival.farthest));
    return {offset, arrival.side == ArrivalSide::AwayFromHero ? -heroSide : spawnSide};
}

// One plane at a time: while one flies, a drawn pilot comes as a zombie from where the pilot would have.
void spawnOne(LevelControl& control, std::string id, double spot, const Census& census) {
    // Newcomers go to the side with less enemy worth; a tie goes right.
    const double spawnSide = census.right > census.left ? -1 : 1;
    // A hero in the left half has side -1, so a kind that arrives away from the hero comes from
    // the right, where more floor lies.
    const double heroSide = spot < control.current->spawns / 2.0 ? -1 : 1;
    const EnemyArrival& drawn = arrivalOf(id);
    // Must precede the swap below, because the substitute uses the drawn kind's place.
    const Placement place = placementOf(control, drawn, spot, spawnSide, heroSide);
    if (!drawn.whilePlaneFlies.empty() && control.rt().exists<Vehicle>())
        id = std::string(drawn.whilePlaneFlies);
    double at = spot + place.side * place.offset;
    // Checks the final id, after any swap. A walker placed off the floor starts up to 40% of its
    // length further out: with 60 spots, one at 65 ends up between 65 and 89.
    if (arrivalOf(id).walksIn && (at < 0 || at > control.current->spawns)) {
        const int spread = static_cast<int>(0.4 * control.current->spawns);
        at = spot + place.side * (place.offset + static_cast<double>(control.rt().random().range(0, spread)));
    }
    // Stores the id after the swap, so the next draw from a set avoids what really came.
    control.lastZid = id;
    Enemy* enemy = SpawnEnemy(*control.current, at, id);
    if (!enemy) return;
    enemy->state = CharacterState::Idle;
    enemy->angry = 1;
    enemy->scaleHp = 0;
    // Whole-number division raises hit points in steps of three: floors 3 to 5 add 3, floor 7 adds
    // 6.
    enemy->hpBase += (control.level / 3) * 3;
    // One spawn can use up more than one of the quota, and a failed one uses none.
    control.stageEnemyCount -= enemy->count;
}

void endWave(LevelControl& control) {
    if (Mod("mLoopLevel").truthy()) {
        // Refills with the base quota, without the per-floor growth.
        control.stageEnemyCount = control.enemyCountBase;
        return;
    }
    if (!control.endless) return;
    // The hold makes later checks return early, so the marker isn't placed again.
    control.spawnHold = 1;
    if (!control.rt().exists<Door>())
        SpawnObjectAtLevel<Marker>(*control.current, control.current->spawns - 4);
}

}  // namespace

void LevelControlSpawnUpdate(LevelControl& control) {
    const double floorIndex = control.level;
    // Rounds the growth down: base 3 with 0.5 per floor gives 5 on floor index 5.
    control.maxSpawned = control.maxSpawnedBase + std::floor(floorIndex * control.maxSpawnedPerStage);
    control.stageEnemyCount = control.enemyCountBase + std::floor(floorIndex * control.enemyCountPerStage);
}

Enemy* SpawnEnemy(LevelData& record, double spot, std::string_view enemyId) {
    const EnemyRecord* row = EnemyGet(enemyId);
    if (!row) {
        eng::Runtime::current().debug().write("No enemy in the catalogue: " + std::string(enemyId));
        return nullptr;
    }
    const SpotPosition at = LevelSpotPosition(record, spot);
    Enemy* enemy = EnemyCreateObject(*row, at.x, at.y);
    LevelFieldsWrite(*enemy, record, spot);
    enemy->ID = row->at("enemyID");
    enemy->type = EnemyTypeNamed(row->at("enemyType").text());
    enemy->name = row->at("enemyName").text();
    enemy->hpBase = row->at("enemyKeyHp").number();
    enemy->dmgBase = row->at("enemyKeyDmg").number();
    return enemy;
}

void LevelControlWaveCheck(LevelControl& control) {
    if (!control.current) return;
    const Census census = countEnemies(control);
    control.enemyCount = census.count;
    control.enemyValue = census.value;
    // Set before the early return and before leaving characters are added, so it stays current
    // during a hold and ignores them.
    control.stageClear = census.count == 0 && control.stageEnemyCount <= 0 ? 1 : 0;
    const int rearm = control.spawnCheckSteps;
    if (npcHolds(control) || GamePaused() || control.spawnHold) {
        control.alarm[2] = rearm;
        return;
    }
    // The characters still walking off the floor keep the wave from ending.
    const int leaving = control.rt().count<Npc>();
    // Each leaving character adds one to count and worth, so it also takes up budget.
    control.enemyCount += leaving;
    control.enemyValue += leaving;
    const double spot = heroSpot(control);
    bool spawned = false;
    // Compares the worth before the spawn, so a costly enemy may exceed the budget.
    if (control.enemyValue < control.maxSpawned &&
        (control.stageEnemyCount > 0 || control.unlimitedWaveSpawns)) {
        const std::string id = control.enemySet ? drawFromSet(control) : drawKind(control);
        // This exit leaves alarm 2 unset, so the check doesn't schedule itself again.
        if (id.empty()) {
            InfoBarShow("Invalid enemy set", kInvalidSetFrames);
            return;
        }
        spawnOne(control, id, spot, census);
        spawned = true;
    }
    if (control.stageEnemyCount < 0) control.stageEnemyCount = 0;
    // The worth dates from before the spawn, so without the flag a wave could end just as its last
    // enemy arrives.
    if (!spawned && control.stageEnemyCount == 0 && control.enemyValue <= 0) endWave(control);
    control.alarm[2] = rearm;
}

// The pools belong to the floors, not to the kinds: a draw picks an entry by its place in the pool, so each
// pool keeps its own order, and no one order of the kinds gives every pool's.
const std::vector<std::string>& SpawnerPool(Biome biome, int floorIndex) {
    // Built once and kept for the whole run, so the returned reference stays valid.
    static const Pool dungeonLow =
        weighted({{"enemySkeletonSmallr", 1}, {"enemyBoneThrower", 1}, {"enemyZombieBomber", 1}});
    static const Pool dungeonHigh = weighted({{"enemyRig", 1},
                                              {"enemyZombieBomber", 1},
                                              {"enemyBazooka", 1},
                                              {"enemyBoneThrower", 1},
                                              {"enemySkeletonSmallr", 1}});
    // The position is the band of two floors: index 7 gives 7 / 2 = 3, the fourth pool.
    static const std::vector<Pool> forest = {
        weighted({{"enemyZombie", 2}, {"enemyZombieBomber", 1}}),
        weighted({{"enemyZombie", 2}, {"enemyHedgehog", 1}, {"enemyBazooka", 1}}),
        weighted({{"enemyZombie", 2},
                  {"enemyWoodie", 1},
                  {"enemyZombieBomber", 1},
                  {"enemyBazooka", 1},
                  {"enemyPlanePilot", 1},
                  {"enemyShroomie", 1}}),
        weighted({{"enemyZombie", 2},
                  {"enemyNinja", 1},
                  {"enemyZombieBomber", 1},
                  {"enemyBazooka", 1},
                  {"enemyBoneThrower", 1}}),
        weighted({{"enemyZombie", 2},
                  {"enemyNinja", 1},
                  {"enemyZombieBomber", 1},
                  {"enemyHedgehog", 1},
                  {"enemyPlanePilot", 1}}),
        weighted({{"enemyZombie", 2},
                  {"enemyWoodie", 1},
                  {"enemyHedgehog", 1},
                  {"enemyBazooka", 1},
                  {"enemyHog", 1},
                  {"enemyShroomie", 1}}),
        weighted({{"enemyZombie", 3},
                  {"enemyBazooka", 2},
                  {"enemyWoodie", 1},
                  {"enemyHedgehog", 1},
                  {"enemyNinja", 1},
                  {"enemyZombieBomber", 1},
                  {"enemyHog", 1},
                  {"enemyPlanePilot", 1},
                  {"enemyShroomie", 1},
                  {"enemyBoneThrower", 1}}),
    };
    if (biome == Biome::Dungeon) return floorIndex < 10 ? dungeonLow : dungeonHigh;
    // Two floors share each forest pool; from floor index 12 on the last one holds.
    const int band = std::clamp(floorIndex / 2, 0, static_cast<int>(forest.size()) - 1);
    return forest[static_cast<std::size_t>(band)];
}
