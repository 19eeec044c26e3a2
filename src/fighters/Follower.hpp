#pragma once

#include "fighters/Ai.hpp"
#include "fighters/Character.hpp"

class Npc;

// A computer fighter on the heroes' side: the fighting brain, a contract counted in floors after which it
// runs off, and a catch-up bonus it keeps once it has been left out of view.
class FollowerBase : public eng::Object<FollowerBase, Character>, public FighterBrain {
  public:
    int canBeAimedAt = 0;
    int levelDuration = 1;  // floor changes left before it runs off
    int expired = 0;
    int lvl = 0;
    double buffLvl = 0;
    double hpBase = 0;
    double dmgBase = 0;
    int scaleHp = 1;
    int scaleDmg = 0;
    int setUp = 0;  // 1 once the set-up one frame after creation has run

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onUser(int n) override;
};

// The hired chicken: it fights the floor's enemies with its head, and follows the nearest hero when none
// is left.
class Follower : public eng::Object<Follower, FollowerBase> {
  public:
    void onCreate() override;
    void onAlarm(int n) override;
    void onEndStep() override;
    void onDraw() override;
};

// Turns a camp's character into the hired chicken in place (same id and position), freeing what the
// character owned. The caller gives it the current floor's fields afterwards.
Follower* FollowerFromNpc(Npc& npc);

// Run at every move to the next floor: each follower's contract shortens, and one whose contract is over
// says goodbye and runs off.
void FollowersCountFloor();
