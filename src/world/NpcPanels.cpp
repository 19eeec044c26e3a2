/*
 * Defines the panel button handler as an empty function that changes nothing.
 */
#include "world/NpcPanels.hpp"

void NpcButtonActivated(NPCButton&) {}
