#pragma once

class Character;
class PopDmgText;

// The floating number of a hit over a character; nullptr when the damage rounds to 0.
PopDmgText* PopDamage(const Character& ch, double damage, bool critical);
