/*
 * Turns a hit into a number over the struck character, coloured by side and by whether a hero can
 * be hurt, with a separate word above it for a critical hit. Both are texts made by PopText, which
 * then run and end by themselves.
 */
#include "interface/PopDamage.hpp"

#include <cmath>

#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "interface/Popups.hpp"
#include "shell/Config.hpp"
#include "shell/Singletons.hpp"
#include "shell/Value.hpp"

namespace {

constexpr int kNumberDepth = -999;
constexpr double kCriticalAbove = 42;
constexpr eng::Color kUnhurtGrey = eng::makeColor(128, 128, 128);

// Green over the enemies, red over a hero, grey while the hero shrugs hits off.
eng::Color numberColour(const Character& ch) {
    const Config* config = Singleton<Config>();
    if (!ch.isPlayer) return config ? config->colorGreenLight : kPaletteGreenLight;
    if (!ch.canGetHurt) return kUnhurtGrey;
    return config ? config->colorRed : kPaletteRed;
}

void popCritical(double x, double y) {
    const Config* config = Singleton<Config>();
    PopDmgText* word =
        PopText(x, y, "CRITICAL", 0.4, 0.9, 0, config ? config->colorYellow : kPaletteYellow, 0);
    // Must be set before the text's first alarm, which would otherwise split the word into digit
    // symbols.
    word->stroked = 1;
}

}  // namespace

PopDmgText* PopDamage(const Character& ch, double damage, bool critical) {
    const double shown = std::round(damage);
    // Damage of 0.4 shows nothing, not even the critical word; 0.5 rounds up to 1.
    if (RealEqual(shown, 0)) return nullptr;
    const double x = ch.x + ch.dir * ch.hSpeed;
    const double y = ch.y - 64;
    PopDmgText* number = PopText(x, y, Value(shown).text(), 0.4, 0.7, 1, numberColour(ch), kNumberDepth);
    if (critical) popCritical(x, y - kCriticalAbove);
    return number;
}
