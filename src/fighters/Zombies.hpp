#pragma once

#include <string_view>

#include "fighters/Enemy.hpp"

class Character;
struct EnemyKind;
namespace eng {
class Instance;
}

// The rig-bodied undead behind five catalogue ids: the zombie, the bomber, the ninja, the bazooka zombie
// and the plane pilot. The spawner writes the id right after creating one; a frame later the body dresses,
// arms and tunes itself by that id and enters the floor its own way (rising from the ground, dropping in
// from above, standing at once or riding a plane).
class EnemyZombie : public eng::Object<EnemyZombie, Enemy> {
  public:
    int hasHead = 1;

    void onCreate() override;
    void onAlarm(int n) override;
    void onBeginStep() override;
    void onStep() override;
    void onEndStep() override;
    void onDraw() override;
    const EnemyKindHooks* kindHooks() const override;
};

// The row of a zombie kind's catalogue id; nullptr for any other id.
const EnemyKind* ZombieKindOf(std::string_view id);

// Sprite names the zombie kinds share with the art.
inline constexpr const char* kSpriteZombieBody = "sprite_zombie_body";
inline constexpr const char* kSpriteZombieLeg = "sprite_zombie_leg";
inline constexpr const char* kSpriteZombieHead = "sprite_zombie_head";
inline constexpr const char* kSpriteZombieHeadless = "sprite_zombie_headless";
inline constexpr const char* kSpriteZombieHeadSpawn = "sprite_zombie_head_spawn";
inline constexpr const char* kSpriteBombHead = "sprite_projectile_bomb_head";

// A buried or rooted zombie rises to its feet and joins the fight.
void ZombieGetUp(Character& self);
// The reaction of an enemy to an explosion: a kind with a burst of its own (the shroomie) bursts as its kind
// does, where `cause` (the one that set it off; by default the enemy itself) shows; any other loses its
// head and is thrown back, and a bomber blows up and dies.
void EnemyExplode(Character& self, const eng::Instance* cause = nullptr);
// A zombie's head flies off in a direction (degrees) at a speed: a bomber's as a bouncing bomb of the hero's,
// any other's as a dead copy of the body. 0 when there is no head to lose, else 1.
int EnemyPopHead(Character& self, double direction, double speed);
