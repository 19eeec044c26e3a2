#pragma once

#include "fighters/Character.hpp"

// A friendly character of a camp. Until the camps exist it carries only what a hero reads of it.
class Npc : public eng::Object<Npc, Target> {
  public:
    int trigger = 0;    // 5: engaged by a hero's up input while the prompt shows
    int showIcon = 0;   // the prompt shows this frame
    int waiting = 0;    // 1 while its button panel is open
    int testValue = 0;  // times its panel's video cell has made its offer

    void onCreate() override;
};

// Starts a conversation of the hero with the character.
void NpcEngage(Character& hero, Npc& npc);
// Runs the character's next action; 0 while it waits on its panel or is inactive.
int NpcInteraction(Npc& npc);
// The hero's down input closes an open panel of the character it talks to.
void NpcShopCloseSwipe();
