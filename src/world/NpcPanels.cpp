#include "world/NpcPanels.hpp"

void NpcButtonActivated(Button&) {}
