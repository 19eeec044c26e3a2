#pragma once

#include <algorithm>
#include <cstdint>

namespace art {

// A colour with channels 0..255 and opacity 0..1. Floats, because shading mixes tones many times.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), a};
}
constexpr Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}
constexpr Rgba scaled(Rgba c, float f) {
    return {std::min(255.f, c.r * f), std::min(255.f, c.g * f), std::min(255.f, c.b * f), c.a};
}
constexpr Rgba mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// The house tones: every outline is the fill at 45% brightness; light falls from the top left, so round
// bodies get a +18% band up there and a -15% band at the lower right.
constexpr Rgba outlineOf(Rgba fill) {
    return scaled(fill, 0.45f);
}
constexpr Rgba lightOf(Rgba fill) {
    return scaled(fill, 1.18f);
}
constexpr Rgba shadeOf(Rgba fill) {
    return scaled(fill, 0.85f);
}

inline constexpr double kOutline = 3.0;

// The game's palette.
inline constexpr Rgba kRed = rgb(211, 95, 95);
inline constexpr Rgba kRedLight = rgb(222, 135, 135);
inline constexpr Rgba kGreen = rgb(118, 147, 34);
inline constexpr Rgba kGreenLight = rgb(141, 211, 95);
inline constexpr Rgba kYellow = rgb(255, 204, 0);
inline constexpr Rgba kBlueLight = rgb(175, 198, 233);
inline constexpr Rgba kGoldLight = rgb(255, 219, 76);
inline constexpr Rgba kDarkPink = rgb(237, 163, 144);
inline constexpr Rgba kDarkerPink = rgb(145, 111, 138);
inline constexpr Rgba kWhiteTone = rgb(255, 255, 255);

inline constexpr Rgba kPigSkin = rgb(246, 177, 170);
inline constexpr Rgba kPigShadow = rgb(222, 135, 135);
inline constexpr Rgba kPigSnout = rgb(237, 143, 143);
inline constexpr Rgba kPigEye = rgb(40, 30, 30);

inline constexpr Rgba kEarth = rgb(128, 92, 60);
inline constexpr Rgba kSkyTop = rgb(175, 198, 233);
inline constexpr Rgba kSkyLow = rgb(214, 228, 245);

inline constexpr Rgba kStone = rgb(92, 96, 112);
inline constexpr Rgba kStoneLight = rgb(124, 128, 146);
inline constexpr Rgba kTorch = rgb(255, 204, 0);

inline constexpr Rgba kZombieSkin = rgb(150, 178, 120);
inline constexpr Rgba kBone = rgb(232, 226, 206);
inline constexpr Rgba kRags = rgb(110, 90, 120);

inline constexpr Rgba kCoin = rgb(255, 204, 0);
inline constexpr Rgba kCoinRim = rgb(190, 140, 0);

inline constexpr Rgba kSteel = rgb(186, 196, 214);
inline constexpr Rgba kBlood = rgb(178, 34, 52);

// A small deterministic generator, so that every launch draws the same splats and pebbles.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : state_((seed * 2654435761u) | 1u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double real(double lo, double hi) { return lo + (hi - lo) * (next() % 1000003u) / 1000003.0; }

  private:
    std::uint32_t state_;
};

}  // namespace art
