#pragma once

#include <string_view>

#include "fighters/Enemy.hpp"

struct EnemyKind;

// The rig-bodied fighters behind seven catalogue ids: the big skeleton, the hog, the bone thrower, the
// shroomie, the woodie, the hedgehog and the small skeleton. All fight as "enemyFighter"; a frame after
// the spawner writes the id, the set-up gives each kind its distances, speeds, weight, look and weapon.
class EnemyRig : public eng::Object<EnemyRig, Enemy> {
  public:
    void onCreate() override;
    void onAlarm(int n) override;
    void onEndStep() override;
    void onDraw() override;
    const EnemyKindHooks* kindHooks() const override;
};

// The row of a rig fighter kind's catalogue id; nullptr for any other id.
const EnemyKind* RigFighterKindOf(std::string_view id);
// How many of a wave's enemies one fighter of the kind stands for: three for the big ones, else one.
double RigFighterWaveCount(std::string_view id);
