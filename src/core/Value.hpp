#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

// A value of the game's string-keyed records (settings, defaults, statistics, rule presets): a real number
// or a text, as the files store them.
class Value {
  public:
    Value() = default;
    Value(double n) : v_(n) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}
    Value(bool b) : v_(b ? 1.0 : 0.0) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}

    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    // A text reads as 0 where a number is wanted.
    double number() const { return isNumber() ? std::get<double>(v_) : 0.0; }
    // Rounded, and kept within int's range: a damaged value must not overflow the conversion.
    int integer() const;
    bool truthy() const { return isNumber() ? number() > 0.5 : !std::get<std::string>(v_).empty(); }
    // A number as display text: whole numbers without decimals, others with two.
    std::string text() const;

    bool operator==(const Value& other) const;

  private:
    std::variant<double, std::string> v_{0.0};
};

// Looked up by a view of the key, so reading a record by a literal name builds no string. The hash is the
// one std::string has, so a map's order is the same as with the plain hash.
struct ValueKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using ValueMap = std::unordered_map<std::string, Value, ValueKeyHash, std::equal_to<>>;

// 2^53: counts up to here are held exactly by a double; statistics read from files are kept below it.
inline constexpr double kMaxExactCount = 9007199254740992.0;

// The nearest int to any real, ends of the range for reals beyond it and 0 for NaN.
int IntFromReal(double n);

// Reals are equal when closer than this.
inline constexpr double kEpsilon = 0.00001;
inline bool RealEqual(double a, double b) {
    return std::fabs(a - b) < kEpsilon;
}
