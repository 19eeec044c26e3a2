#include "fighters/Boss.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "core/Boom.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Vehicle.hpp"

namespace {

constexpr double kBossValue = 100;

// A part belongs to a brain it names as owner, or hangs on one that does (the Stomper's blade).
bool belongsTo(eng::Runtime& rt, const BossPart& part, const Boss& brain) {
    if (part.owner == brain.id) return true;
    const BossPart* host = rt.find<BossPart>(part.hookTo);
    return host && host->owner == brain.id;
}

// Collected first: removing a host would hide what hangs on it.
void removeParts(Boss& brain) {
    eng::Runtime& rt = brain.rt();
    std::vector<BossPart*> parts;
    for (BossPart& part : rt.each<BossPart>()) {
        if (belongsTo(rt, part, brain)) parts.push_back(&part);
    }
    for (BossPart* part : parts)
        part->destroy();
}

void explode(const Boss& brain) {
    MakeBoom(brain.x, brain.y, 5, 3);
}

}  // namespace

void Boss::onCreate() {
    Enemy::onCreate();
    BossPartInit(*this);
    // A boss fights on the ground: heroes riding a plane come down to meet it and look for it afresh.
    VehicleEjectHeroes();
    boss = 1;
    accel = 0.3;
    value = kBossValue;
    canBeAimedAt = 0;
    ignoreStep = 1;
    stage = 0;
    state = CharacterState::Idle;
    hpMax = 100;
    hp = 100;
    hpStage = 0;
    hpStages = 4;
    hpStagePrev = 0;
    hpChange = 0;
    if (rt().sprites().valid(sprite)) {
        width = rt().sprites().info(sprite).width;
        height = rt().sprites().info(sprite).height;
    }
    order = BossOrder::Idle;
    orderTimer = 0;
    counter.fill(0);
}

void Boss::onDestroy() {
    Enemy::onDestroy();
    removeParts(*this);
}

// Its hit points are final a frame after creation; the body is not put on the ground, it drops onto it.
void Boss::onAlarm(int n) {
    if (n != 0) return;
    hpMax = hpBase;
    hp = hpMax;
    hpStage = BossHpStage(*this);
    hpStagePrev = hpStage;
    dmg = dmgBase;
}

void Boss::onEndStep() {
    // Killed some other way than through its parts (an effect, a blast): it goes as a boss goes.
    if (dead) {
        explode(*this);
        destroy();
        return;
    }
    Enemy::onEndStep();
    if (BossFrozen()) return;
    ++orderTimer;
    if (order != orderPrev) orderTimer = 0;
    orderPrev = order;
}

void BossSendOrder(Boss& sender, eng::InstanceId part, BossOrder order, int orderVar) {
    sender.orderPrev = sender.order;
    sender.counter[static_cast<std::size_t>(order) % kBossOrderSlots] = 0;
    eng::Instance* inst = sender.rt().find(part);
    auto* piece = dynamic_cast<BossPiece*>(inst);
    if (!piece) return;
    piece->order = order;
    piece->orderVar = orderVar;
    piece->orderTaken();
    Log(std::string(inst->typeName()) + " " + std::string(BossOrderName(order)) + " " +
            std::to_string(orderVar),
        &sender);
}

void BossThink(Boss& self) {
    BossSendOrder(self, self.id, BossOrder::Think);
}

int BossHpStage(const Boss& self) {
    if (self.hpMax <= 0 || self.hpStages <= 0) return 0;
    return self.hpStages - static_cast<int>(std::ceil(self.hp / (self.hpMax / self.hpStages)));
}

bool BossFrozen() {
    return GamePaused();
}

void BossDie(Boss& self) {
    explode(self);
    removeParts(self);
    EnemyDestroy(self, GameFirstHeroId(self.rt()), 1);
    self.dead = 1;
    self.destroy();
}
