#pragma once

class NPCButton;

// The panel buttons of the non-player characters. For now nothing: the panels come with the camps.
void NpcButtonActivated(NPCButton& button);
