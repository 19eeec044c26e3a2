#pragma once

class Button;

// The panel buttons of the non-player characters. For now nothing: the panels come with the camps.
void NpcButtonActivated(Button& button);
