#pragma once

// The hero's landing, contact and combo live with PlayerFighter (PlayerFighter.hpp): the end step's slam
// landings, running dust and combo timer, the halo drawn behind a hovering hero, and the combo scripts
// PlayerAddComboHit and PlayerComboSet.
#include "fighters/PlayerFighter.hpp"

// The picture the hero collides with while it somersaults; the body's own while it does not.
inline constexpr const char* kSpriteCharRoll = "sprite_char_roll";

class BossPart;
class Enemy;
namespace eng {
class Runtime;
}

// Hooks the hero's contact with enemies and boss parts into the collision events; once per game.
void HeroRegisterCollisions(eng::Runtime& rt);
// A hero touching a boss part: hurt once per strike of the part, always pushed back.
void HeroTouchesBossPart(PlayerFighter& hero, BossPart& part);
// A hero touching an enemy: bombers and shroomies burst, a dodging enemy throws the hero, bodies push.
void HeroTouchesEnemy(PlayerFighter& hero, Enemy& enemy);
// The hero hurt by an enemy's body: `damage` scaled by the enemy damage setting, with a damage number.
void HeroTakesBodyBlow(PlayerFighter& hero, double damage);
// Run once per hit by the hero (weapon, shot or a knocked-back projectile): one more in its chain.
void PlayerAddComboHit(eng::InstanceId hero);
// Closes the hero's chain: the run's and the all-time best, and 1 experience point per 10 hits.
void PlayerComboSet(eng::InstanceId hero);
