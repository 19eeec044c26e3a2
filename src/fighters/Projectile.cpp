#include "fighters/Projectile.hpp"

#include "engine/Runtime.hpp"

Projectile* SpawnProjectile(std::string_view kind, eng::InstanceId character, double x, double y,
                            double range) {
    Projectile* p = eng::Runtime::current().create<Projectile>(x, y);
    p->ID = std::string(kind);
    p->owner = character;
    p->range = range;
    return p;
}
