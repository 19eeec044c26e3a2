/*
 * Fractions are dropped, negative or non-finite numbers count as 0, and longer texts stay uncut:
 * 7.9 at three places gives "007".
 */
#include "core/TextHelpers.hpp"

#include <algorithm>
#include <cmath>

std::string StringLeadingZeroes(double number, int digitCount) {
    const double whole = std::isfinite(number) ? std::max(0.0, std::floor(number)) : 0.0;
    std::string digits = std::to_string(static_cast<long long>(std::min(whole, 1e18)));
    if (static_cast<int>(digits.size()) < digitCount) digits.insert(0, digitCount - digits.size(), '0');
    return digits;
}
