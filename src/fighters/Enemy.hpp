#pragma once

#include <string>

#include "core/LevelData.hpp"
#include "fighters/Ai.hpp"
#include "fighters/Character.hpp"

struct LevelData;
class PlayerFighter;
class Projectile;

// What sets one enemy kind apart where the shared fight code meets it. A kind leaves empty the hooks it has
// nothing of its own for, and the shared code then does the common thing or nothing.
struct EnemyKindHooks {
    // After a blow has thrown it back: `shot` is the projectile that landed the blow, if one did, and
    // `headDir` the way (degrees) a head knocked loose would fly.
    void (*knockedBack)(Character& self, const Projectile* shot, double headDir) = nullptr;
    // On touching a hero who can be touched.
    void (*touchesHero)(Character& self, PlayerFighter& hero) = nullptr;
    // Instead of the common reaction to an explosion; `cause` is the one that set it off.
    void (*explodes)(Character& self, const eng::Instance& cause) = nullptr;
    // Last of all when it dies, whoever killed it.
    void (*dies)(Character& self, eng::InstanceId killer) = nullptr;
};

// The base of every hostile fighter. Its hit points and damage come from the enemy catalogue through the
// spawner and are final one frame after creation; every step it picks a hero to fight and runs the
// fighting brain, then the character physics.
class Enemy : public eng::Object<Enemy, Target>, public FighterBrain {
  public:
    int scaleDmg = 1;  // 1: blows vary and the hero's defence absorbs part of them
    int scaleHp = 1;
    int canBeAimedAt = 1;
    int ignoreStep = 0;
    double hpBase = 0;
    double dmgBase = 0;
    double windupSpd = 8;
    double attackSpd = 10;
    double distCheck = 0;
    std::string name;
    // Floor fields the character base does not carry.
    Biome biome = Biome::Forest;
    double ceiling = 0;
    LevelData* map = nullptr;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onUser(int n) override;
    void onDraw() override;
    // The hooks of the kind its `ID` names now (a bomber that lost its bomb is a plain zombie); nullptr for
    // a kind without any.
    virtual const EnemyKindHooks* kindHooks() const { return nullptr; }
};

// The hooks of the character's kind when it is an enemy; nullptr for any other character.
const EnemyKindHooks* EnemyKindHooksOf(const Character& ch);

// The set-up every kind ends its own with: final hit points and damage, and the body on the ground unless
// a delay keeps it up (a kind dropping in from above).
void EnemySetup(Enemy& self);
