#pragma once

#include <optional>
#include <string>
#include <string_view>

class Character;
enum class CharacterState;
enum class FightState;

// The brain of every computer fighter (enemies, the hired chicken): targeting, the state step and the fight
// step by the fighter's type. Every script runs in the calling fighter.

// What a fighter's brain keeps beyond the character base; enemies and followers carry it beside Character.
struct FighterBrain {
    double strikeID = 0;      // a new value marks a new blow of a weapon-less fighter or a dodge
    double windupDist = 128;  // within it a melee fighter stops and works its weapon
    double targetSpeed = 0;   // the target's horizontal speed, copied by the targeting step
    std::string followKind;   // the object kind it follows (a follower's heroes); empty: none
};
// The attack forms a fighter's `attackType` names: working its weapon within reach, leaping at the target
// from the leap distance, or hopping into a roll that turns it into a projectile.
inline constexpr int kAttackAtReach = 0;
inline constexpr int kAttackLeap = 1;
inline constexpr int kAttackRoll = 2;

// The fighter's brain fields; nullptr for a character without them (a hero).
FighterBrain* BrainOf(Character& ch);

// Whether a character is of an object kind as `targetObject` and `followObject` name them: "Player" is
// every hero, "Enemy" every enemy, any other name its own type.
bool CharIsKind(const Character& ch, std::string_view kind);

void RigTrackObject(Character& self, std::string_view kind);
// The nearest living instance of the kind other than the character, in view or not; nullptr when none.
Character* RigFindClosestValidTarget(Character& self, std::string_view kind);
bool RigHasValidTarget(Character& self);

// The state step: run after the targeting step while the fighter lives and the game runs.
void CharStateStep(Character& self);
void CharStateChoose(Character& self);
// Without a delay the fighter's `idleTime` is used.
void CharStateChange(Character& self, CharacterState state, std::optional<int> delay = std::nullopt);
void FightingStateChange(Character& self, FightState fightState);
// 0 while the fighter is stunned (`lock`) or a ghost; otherwise 1.
int EnemyFightingStep(Character& self);
// Whether the fighter's type keeps it fighting through blows: a hit neither sends it idle nor stops it
// after landing one, and in a rage it strikes straight back. The zombie kinds and the bosses stop.
bool FightsThroughHits(const Character& ch);

// Frame counters: true once the counter has run out; each call while it runs counts one frame.
bool Delay(Character& self);
void Delay(Character& self, int frames);
bool Lock(Character& self);
void Lock(Character& self, int frames);

bool PlayerIsWindingUp(const Character& ch);
bool PlayerIsStriking(const Character& ch);
bool CanBeKnockbacked(const Character& self);
// Asks the fighter to stop; true once it stands still.
bool StopMoving(Character& self);
