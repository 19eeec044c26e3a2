#pragma once

class Npc;
class NPCButton;

// The panel a camp character opens around itself or the hero it talks to, by its panel number
// (kPanelWeapons ...); another number opens nothing.
void NpcOpenPanel(Npc& npc, int panel);
// The panels one by one.
void NpcShowWeaponSelect(Npc& npc);
void NpcShowRideSelect(Npc& npc);
void NpcShowClothingSelect(Npc& npc);
void NpcShowChickenButtons(Npc& npc);
void NpcShowMedicButtons(Npc& npc);
// What a fired panel button does, by its `ID`.
void NpcButtonActivated(NPCButton& button);
// Closes the panel of the button's owner with a pop of the button; the conversation goes on.
void NpcShopClose(NPCButton& button);
// The hero's down input closes the character's open panel.
void NpcShopCloseSwipe(Npc& npc);
// An open panel's close button may be used by the down input: its first frames are past.
bool NpcCloseButtonReady();
