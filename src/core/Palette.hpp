#pragma once

#include "engine/Color.hpp"

// The game's own colours. Config's colour fields take them at start; code that may run without a Config
// falls back on the same tones, and stroked texts are outlined in them.
inline constexpr eng::Color kPaletteRed = eng::makeColor(211, 95, 95);
inline constexpr eng::Color kPaletteRedLight = eng::makeColor(222, 135, 135);
inline constexpr eng::Color kPaletteGreen = eng::makeColor(118, 147, 34);
inline constexpr eng::Color kPaletteGreenLight = eng::makeColor(141, 211, 95);
inline constexpr eng::Color kPaletteYellow = eng::makeColor(255, 204, 0);
inline constexpr eng::Color kPaletteBlueLight = eng::makeColor(175, 198, 233);
inline constexpr eng::Color kPaletteGoldLight = eng::makeColor(255, 219, 76);
inline constexpr eng::Color kPaletteDarkPink = eng::makeColor(237, 163, 144);
inline constexpr eng::Color kPaletteDarkerPink = eng::makeColor(145, 111, 138);

// The interface's two greens: prompts, menu headings and video prices in the deeper one; bars, labels and
// heals in the brighter one.
inline constexpr eng::Color kPaletteLeaf = eng::makeColor(136, 170, 0);
inline constexpr eng::Color kPaletteLime = eng::makeColor(170, 212, 0);
