#pragma once

#include "items/Enemies.hpp"

class Enemy;

// Creates the enemy object a catalogue row names ("enemyObject") at a position: the zombie kinds and the
// rig fighters and the two bosses get their own bodies. A name the game does not know gets a plain enemy,
// with a line in the debug output.
Enemy* EnemyCreateObject(const EnemyRecord& row, double x, double y);
