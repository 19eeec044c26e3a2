#include "world/Npc.hpp"

void Npc::onCreate() {
    Target::onCreate();
    targetType = "targetNpc";
    hitable = 0;
}

// The conversation itself comes with the camps; being engaged is what the hero and the camera read.
void NpcEngage(Character& hero, Npc& npc) {
    npc.engaged = 1;
    npc.target = hero.id;
}

int NpcInteraction(Npc& npc) {
    if (npc.waiting || !npc.active) return 0;
    return 1;
}

void NpcShopCloseSwipe() {}
