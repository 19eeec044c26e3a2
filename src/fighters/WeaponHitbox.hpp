#pragma once

#include "engine/Instance.hpp"

// The extra hit area at the tip of a hero's weapon: it strikes from the first frame of a swing, before the
// weapon's own area may.
class WeaponHitbox : public eng::Object<WeaponHitbox> {
  public:
    eng::InstanceId weapon = eng::kNoone;

    void onCreate() override;
    void onCollision(eng::Instance& other) override;
};

// The collision-only picture of the tip hitbox.
inline constexpr const char* kSpriteWeaponHitbox = "sprite_weapon_hitbox";
inline constexpr int kWeaponHitboxSize = 48;
