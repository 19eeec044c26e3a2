#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Instance.hpp"

class Character;

// The brain of every computer fighter (enemies, the hired chicken): targeting, the state step and the fight
// step by the fighter's type. Every script runs in the calling fighter.

// What a fighter is doing. Computer fighters hold, decide (idle), track a hero they follow, dodge, fight or
// escape; a hero holds until its first input, then moves, and waits while it talks to a character; the plane
// dies.
enum class CharacterState { Idle, Hold, Track, Dodge, Fight, Escape, Move, Wait, Die };

// Where a fighter's attack stands.
enum class FightState { Idle, Windup, Strike };

// `distToTarget` of a computer fighter or character that has nobody in sight.
inline constexpr double kNoTargetDist = 9999;

// The state step's and the fight step's own record on every character: its state and the fight's, the
// frame counters, how it attacks, dodges and rages, and where it stands to fight. Mixed into Character.
struct BrainState {
    CharacterState state = CharacterState::Idle;
    CharacterState statePrev = CharacterState::Idle;
    FightState fightState = FightState::Idle;
    FightState fightStatePrev = FightState::Idle;
    CharacterState intent = CharacterState::Idle;  // Fight or Track, set when a target is taken
    int startTheFight = 0;
    int delay = 0;
    int delayEnd = 0;
    int lock = 0;
    int lockOnHit = 20;
    int idleTime = 10;
    int attackType = 0;
    double attackRange = 512;
    double attackDist = 400;
    double range = 224;
    double chargeToAttack = 30;
    int strikeOnCharge = 1;
    double windupMoveSpd = 0.5;
    int canDodge = 0;
    int usedDodge = 0;
    int kbDuringAttack = 1;
    double hSpeedBonus = 0;
    double stamina = 100;
    double staminaInc = 0.1;
    double rage = 0;
    double rageDrain = 0.8;
    int canRage = 0;
    int angry = 0;
    double fightx = 0;
    double fightxoffset = 92;
};

// Whom a computer fighter or a homing shot goes for or follows: every hero, every enemy, or nobody.
enum class TargetKind { None, Player, Enemy };

// Whom a character aims at or follows, and where that one is. Mixed into Character.
struct Targeting {
    eng::InstanceId target = eng::kNoone;
    std::string targetType = "targetEnemy";
    TargetKind enemyObject = TargetKind::Enemy;  // whom the fighting AI goes for
    TargetKind targetObject = enemyObject;
    TargetKind followObject = TargetKind::None;  // whom it follows (a follower's heroes)
    double followDist = 128;
    int targetOffScreen = 0;
    int trackTimer = 0;
    double distToTarget = 99999;
    int dirToTarget = 1;
    int engaged = 0;  // set on an NPC while a hero talks to it; its `target` is that hero
};

// What a fighter's brain keeps beyond the character base; enemies and followers carry it beside Character.
struct FighterBrain {
    double strikeID = 0;      // a new value marks a new blow of a weapon-less fighter or a dodge
    double windupDist = 128;  // within it a melee fighter stops and works its weapon
    double targetSpeed = 0;   // the target's horizontal speed, copied by the targeting step
};
// The attack forms a fighter's `attackType` names: working its weapon within reach, leaping at the target
// from the leap distance, or hopping into a roll that turns it into a projectile.
inline constexpr int kAttackAtReach = 0;
inline constexpr int kAttackLeap = 1;
inline constexpr int kAttackRoll = 2;

// The fighter's brain fields; nullptr for a character without them (a hero).
FighterBrain* BrainOf(Character& ch);

// Whether a character is of the kind `targetObject` and `followObject` name; nobody is of kind None.
bool CharIsKind(const Character& ch, TargetKind kind);

void RigTrackObject(Character& self, TargetKind kind);
// The nearest living instance of the kind other than the character, in view or not; nullptr when none.
Character* RigFindClosestValidTarget(Character& self, TargetKind kind);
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
