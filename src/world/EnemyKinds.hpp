#pragma once

#include "items/Enemies.hpp"

class Enemy;

// Creates the enemy object a catalogue row names ("enemyObject") at a position. Every kind is a plain Enemy
// set up from its catalogue row until the kinds have bodies of their own: it carries the worth and the share
// of the quota its kind has. A name the game does not know gets one too, with a line in the debug output.
Enemy* EnemyCreateObject(const EnemyRecord& row, double x, double y);

class Character;

// What the zombie kinds do when hit; their bodies come with the kinds. A lying zombie rises; a bomber blows
// up; a bomber struck by a blade loses its head, which flies off in a direction at a speed.
void ZombieGetUp(Character& self);
void EnemyExplode(Character& self);
void EnemyPopHead(Character& self, double direction, double speed);
