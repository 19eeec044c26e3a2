#include "shell/Value.hpp"

#include <cstdio>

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

bool Value::operator==(const Value& other) const {
    if (isNumber() && other.isNumber()) return RealEqual(number(), other.number());
    return v_ == other.v_;
}
