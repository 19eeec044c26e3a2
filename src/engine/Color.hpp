#pragma once

#include <cstdint>

namespace eng {

// Colours are 24-bit integers with blue in the high byte (0xBBGGRR), the form the game stores them in.
using Color = std::uint32_t;

constexpr Color makeColor(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int colorRed(Color c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int colorGreen(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int colorBlue(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// Each channel times k (0..1): the darker tone outlines are drawn in.
constexpr Color scaleColor(Color c, double k) {
    return makeColor(static_cast<int>(colorRed(c) * k), static_cast<int>(colorGreen(c) * k),
                     static_cast<int>(colorBlue(c) * k));
}

inline constexpr Color kWhite = makeColor(255, 255, 255);
inline constexpr Color kBlack = makeColor(0, 0, 0);

}  // namespace eng
