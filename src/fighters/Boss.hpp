#pragma once

#include <array>

#include "fighters/BossPart.hpp"
#include "fighters/Enemy.hpp"

// The brain of a boss: an enemy that holds the hit points and their stages, thinks in orders and moves
// and poses its parts. The enemy state machine is off; the hero harms it only through its parts. Whatever
// ends a brain ends its parts too, in the same frame.
class Boss : public eng::Object<Boss, Enemy>, public BossPiece {
  public:
    int stage = 0;
    double hpMax = 100;
    int hpStage = 0;  // 0 above three quarters of `hpMax`, up to 3 at a quarter or less
    int hpStages = 4;
    int hpStagePrev = 0;
    int hpChange = 0;  // set when a hit changes the stage; the thinking reads and clears it
    double width = 0, height = 0;
    std::array<int, kBossOrderSlots> counter{};  // per order, reset whenever that order is sent

    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int n) override;
    void onEndStep() override;
};

// Gives `order` (and `orderVar`) to one piece, the brain itself included; the sender's previous order and
// its counter for the new order are reset first.
void BossSendOrder(Boss& sender, eng::InstanceId part, BossOrder order, int orderVar = 0);
// The brain asks itself to think again.
void BossThink(Boss& self);

// The stage `hp` falls in: hpStages - ceil(hp / (hpMax / hpStages)).
int BossHpStage(const Boss& self);
// Whether a boss's orders and part motions stand still now: during a pause, like every other fighter.
bool BossFrozen();

// The end of a brain by a hit on its parts: a large explosion, the kill paid and counted, the brain and
// all of its parts removed.
void BossDie(Boss& self);
