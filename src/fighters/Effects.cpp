#include "fighters/Effects.hpp"

#include "fighters/Character.hpp"
#include "fighters/Rig.hpp"

// No effect kind exists yet, so a list has nothing to count down.
void EffectsUpdate(Character&) {}

void EffectsRigFlash(Character& ch, int colour, int times, int frames) {
    ch.flashColor = colour;
    ch.flashTimes = times;
    ch.flashDur = frames;
    RigSetBlend(ch, colour);
}

void RigFlash(Character& ch, int colour, int times, int frames) {
    EffectsRigFlash(ch, colour, times, frames);
}
