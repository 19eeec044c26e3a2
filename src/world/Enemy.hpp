#pragma once

#include <string>

#include "fighters/Ai.hpp"
#include "fighters/Character.hpp"

struct LevelData;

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
    std::string biome;
    double ceiling = 0;
    LevelData* map = nullptr;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onUser(int n) override;
    void onDraw() override;
};

// The set-up every kind ends its own with: final hit points and damage, and the body on the ground unless
// a delay keeps it up (a kind dropping in from above).
void EnemySetup(Enemy& self);
