/*
 * Turns one seed into a repeatable stream of 64-bit numbers. setSeed fills the four state words
 * and next moves them on. Integer and real draws all take their bits from next, so the order of
 * draws decides every later value.
 */
#include "engine/Random.hpp"

#include <utility>

namespace eng {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    // k must stay within 1 to 63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& word : s_)
        word = splitmix(x);
}

std::uint64_t Random::position() const {
    return s_[0] ^ rotl(s_[1], 16) ^ rotl(s_[2], 32) ^ rotl(s_[3], 48);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::int64_t Random::range(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    // For 1 to 6 the span is 6, and the top 4 of the 2^64 raw values are redrawn.
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    if (span == 0) return static_cast<std::int64_t>(next());
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r = next();
    while (r >= limit)
        r = next();
    return lo + static_cast<std::int64_t>(r % span);
}

double Random::real(double n) {
    // 53 bits is what a double holds exactly.
    return static_cast<double>(next() >> 11) * 0x1.0p-53 * n;
}

double Random::realRange(double lo, double hi) {
    return lo + real(hi - lo);
}

}  // namespace eng
