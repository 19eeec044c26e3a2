#pragma once

#include <string_view>

#include "engine/Instance.hpp"
#include "fighters/Rig.hpp"

class Boss;

// The orders a boss's brain gives itself and its parts. The numbers are the ones the debug output shows
// beside the names.
enum class BossOrder {
    None = 0,
    Idle = 2,
    Lift = 3,
    Stomp = 5,
    Jump = 6,
    Step = 7,
    Attack = 8,
    Retract = 9,
    Track = 10,
    Think = 12,
    Transform = 14,
    Lurk = 15,
};
inline constexpr int kBossOrderSlots = 16;  // one `counter` entry per order number
std::string_view BossOrderName(BossOrder order);

// What a brain and its parts share beyond the engine's and the character's fields: who they belong to,
// the order they carry out and how their touch treats the hero.
struct BossPiece {
    virtual ~BossPiece() = default;
    eng::InstanceId owner = eng::kNoone;  // the brain
    BossOrder order = BossOrder::Idle;
    int orderVar = 0;    // the order's step or argument
    int orderTimer = 0;  // frames since the brain's order last changed (brains only)
    BossOrder orderPrev = BossOrder::None;
    eng::InstanceId hookTo = eng::kNoone;  // the instance the part is attached to
    // When a step is done the part passes `signal` on to `receiver`.
    eng::InstanceId receiver = eng::kNoone;
    BossOrder signal = BossOrder::None;
    int doesBodyDamage = 0;  // touching it hurts the hero
    double damage = 5;       // taken from a touched hero, times the preset's enemy damage
    double kbPower = 1;      // how hard a touch throws the hero back
    int canBeHit = 1;        // melee blows of a hero can strike it

    // Runs when a brain's order reaches the piece, after the order is set.
    virtual void orderTaken() {}
};

// A piece of a boss that the hero sees, strikes and is hurt by; its brain (`owner`) holds the hit points.
// Parts flash when struck and are drawn with their own sprite unless a kind draws more.
class BossPart : public eng::Object<BossPart>, public BossPiece, public HitFlash {
  public:
    double hp = 0;  // a part's own hit points: none, so every blow goes to the brain
    int dead = 0;
    int hasHitbox = 1;  // 0: the hero passes through it untouched
    int canBeAimedAt = 0;
    int canBeDodged = 1;  // a somersaulting hero passes through
    int canBeKnocked = 0;
    double strikeID = 0;  // a new value lets the next touch hurt again
    double lastHit = -1;
    double ground = 0;
    double basex = 0, basey = 0;
    int dir = 1;
    double partAngle = 0;  // its own angle (a sweep, a lean, a look), apart from the drawn rotation `angle`
    int delay = 0;
    int shake = 0;
    double accel = 0;
    double hSpeed = 0, vSpeed = 0;
    eng::InstanceId weapon = eng::kNoone;
    int isPlayer = 0;

    void onCreate() override;
    void onEndStep() override;
    void onDraw() override;
};

// The part fields every piece starts with; run in each part's and each brain's create.
void BossPartInit(BossPart& self);
void BossPartInit(Boss& self);

// A struck part flashes `times` times in `colour`, `frames` frames each.
void BossPartFlash(BossPart& part, int colour, int times, int frames);
// The flash's progress, once a frame in a part's end step.
void BossPartFlashing(BossPart& part);

// A blow or shot of a hero on a part. The damage goes to the part's brain, which may die of it and then
// takes every part with it; the part sprays stars and flashes.
void BossPartGetsHit(eng::InstanceId attacker, eng::InstanceId part,
                     eng::InstanceId projectile = eng::kNoone);
