#include "world/BossPart.hpp"

// The brain that takes the hit comes with the bosses; until then a blow on a part has no effect.
void BossPartGetsHit(eng::InstanceId /*attacker*/, eng::InstanceId /*part*/, eng::InstanceId /*projectile*/) {
}
