/*
 * Turns a Value, which holds a number or a text, into text or an int, and compares two of them.
 */
#include "shell/Value.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

// The number 5 gives "5", and 5.5 gives "5.50".
std::string Value::text() const {
    if (isString()) return std::get<std::string>(v_);
    const double n = std::get<double>(v_);
    char buf[64];
    if (RealEqual(n, std::round(n))) {
        std::snprintf(buf, sizeof buf, "%.0f", std::round(n) + 0.0);  // + 0.0 turns -0 into 0
    } else {
        std::snprintf(buf, sizeof buf, "%.2f", n);
    }
    return buf;
}

int IntFromReal(double n) {
    if (std::isnan(n)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Clamped before the cast, which is undefined for a double outside int's range; 3e9 gives
    // 2147483647.
    return static_cast<int>(std::clamp(std::round(n), lo, hi));
}

int Value::integer() const {
    return IntFromReal(number());
}

bool Value::operator==(const Value& other) const {
    if (isNumber() && other.isNumber()) return RealEqual(number(), other.number());
    // A number never equals a text, so 1 and "1" differ.
    return v_ == other.v_;
}
