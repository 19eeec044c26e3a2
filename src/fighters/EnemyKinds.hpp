#pragma once

#include <optional>
#include <string_view>

#include "core/Enemies.hpp"

class Enemy;
struct EnemyKindHooks;

// Where the wave spawner brings a kind in: on the side a wave comes from, on the far side from the hero
// (toward the larger part of the floor), or just past the floor's right bound (a pilot flies in from there).
enum class ArrivalSide { Spawn, AwayFromHero, PastRightBound };

// How a kind comes in, in spots from the hero. While a plane is about, a kind that would bring another
// comes as `whilePlaneFlies`; a kind that `walksIn` is moved further out when its spot falls outside the
// floor.
struct EnemyArrival {
    int nearest = 2, farthest = 4;
    ArrivalSide side = ArrivalSide::Spawn;
    std::string_view whilePlaneFlies = {};
    bool walksIn = false;
};

// One enemy kind as the whole game sees it: its catalogue row, how the spawner brings it in and what it does
// its own way in the shared fight code. Each kind's row sits in its body's file (Zombies.cpp,
// RigFighters.cpp, BossPumpkin.cpp, BossStomper.cpp) with the body's own set-up for it.
struct EnemyKind {
    std::string_view id;    // "enemyID"
    std::string_view name;  // "enemyName", shown to the player
    std::string_view type;  // "enemyType" as the catalogue holds it; the body's set-up may change it
    int portrait = 0;       // "enemyKeyPortrait", the frame of the enemy-portrait sheet
    double hp = 0, dmg = 0;
    EnemyArrival arrival;
    const EnemyKindHooks* hooks = nullptr;
};

// A catalogue id's kind and the name of the object its body is; no kind for an id the game does not know.
struct EnemyKindFound {
    const EnemyKind* kind = nullptr;
    std::string_view object;
};
EnemyKindFound EnemyKindOf(std::string_view id);
// The catalogue's row of a kind (EnemiesRegisterRows); nothing for an id the game does not know.
std::optional<EnemyRow> EnemyCatalogueRow(std::string_view id);

// Creates the enemy object a catalogue row names ("enemyObject") at a position: the zombie kinds and the
// rig fighters and the two bosses get their own bodies. A name the game does not know gets a plain enemy,
// with a line in the debug output.
Enemy* EnemyCreateObject(const EnemyRecord& row, double x, double y);
