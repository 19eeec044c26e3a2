#pragma once

#include <vector>

class Character;

// One timed status effect on a character.
struct Effect {};
using EffectList = std::vector<Effect>;

// Counts a character's effects down; run every begin step of a living character.
void EffectsUpdate(Character& self);
// Starts a character's flashing: the flash colour shows at once (-1 blinks it out), `times` flashes of
// `frames` frames each, carried out by RigFlashing.
void EffectsRigFlash(Character& ch, int colour, int times, int frames);
void RigFlash(Character& ch, int colour, int times, int frames);
