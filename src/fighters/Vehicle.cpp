#include "fighters/Vehicle.hpp"

#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"

int HookableConsumesInput(Character& hero, int code) {
    if (code == 0 || hero.hookedTo == eng::kNoone) return 0;
    Character* plane = hero.rt().find<Character>(hero.hookedTo);
    if (!plane || !plane->hijacked || !plane->playerControlled) return 0;
    plane->input = code;
    plane->eventUser(0);
    return 1;
}
