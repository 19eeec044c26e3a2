#include "core/Value.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

std::string Value::text() const {
    if (isString()) return std::get<std::string>(v_);
    const double n = std::get<double>(v_);
    // Written as printf's "%.0f" and "%.2f" write them, without its format parsing and locale: the HUD
    // shows figures every frame. 320 characters hold any double in fixed notation.
    char buf[320];
    const bool whole = RealEqual(n, std::round(n));
    // + 0.0 turns -0 into 0
    const auto written =
        whole ? std::to_chars(buf, buf + sizeof buf, std::round(n) + 0.0, std::chars_format::fixed, 0)
              : std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed, 2);
    return std::string(buf, written.ptr);
}

int IntFromReal(double n) {
    if (std::isnan(n)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::round(n), lo, hi));
}

int Value::integer() const {
    return IntFromReal(number());
}

bool Value::operator==(const Value& other) const {
    if (isNumber() && other.isNumber()) return RealEqual(number(), other.number());
    return v_ == other.v_;
}
