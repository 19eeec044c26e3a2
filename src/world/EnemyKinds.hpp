#pragma once

#include "items/Enemies.hpp"

class Enemy;
class Character;
namespace eng {
class Instance;
}

// Creates the enemy object a catalogue row names ("enemyObject") at a position: the zombie kinds and the
// rig fighters and the two bosses get their own bodies. A name the game does not know gets a plain enemy,
// with a line in the debug output.
Enemy* EnemyCreateObject(const EnemyRecord& row, double x, double y);

// A buried or rooted zombie rises to its feet and joins the fight.
void ZombieGetUp(Character& self);
// The reaction of an enemy to an explosion: a shroomie bursts and vanishes without counting as a kill; any
// other loses its head and is thrown back, and a bomber blows up and dies. A shroomie's burst ring and stars
// show where `cause` (the one that set it off; by default the enemy itself) stands.
void EnemyExplode(Character& self, const eng::Instance* cause = nullptr);
// A zombie's head flies off in a direction (degrees) at a speed: a bomber's as a bouncing bomb of the hero's,
// any other's as a dead copy of the body. 0 when there is no head to lose, else 1.
int EnemyPopHead(Character& self, double direction, double speed);
