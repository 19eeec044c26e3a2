#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "core/TextHelpers.hpp"
#include "engine/Runtime.hpp"

namespace eng {
class Instance;
}

// Angles in degrees, counter-clockwise with y downward; a facing is +1 right or -1 left.
double NormalizedAngle(double angle);
int DirFromAngle(double angle);
int DirFromDistance(double x1, double x2);
double BounceOffAngle(double direction, double surfaceAngle);
double AngleCloser(double current, double target, double step);
int AngleDirection(double from, double to);
double ImageAngleFromDirection(const eng::Instance& self, double direction);
bool BoolFromReal(double value);

// The target of the last `reach`: object types that ease with `reach` inherit it and compare with it.
struct ReachTarget {
    double REACH_TARGET = 0;
};
double reach(ReachTarget& self, double value, double target, double step);
double reach_tween(double value, double target, double divisor);

// Hours, minutes and seconds as "hh:mm:ss"; StringLeadingZeroes comes with TextHelpers.
std::string TimeFormat(double seconds);

template <class T, class... Rest>
std::vector<std::decay_t<T>> ListFromArgs(T&& first, Rest&&... rest) {
    return std::vector<std::decay_t<T>>{std::forward<T>(first), std::forward<Rest>(rest)...};
}
// With no arguments the caller names the element type: ListFromArgs<int>().
template <class T>
std::vector<T> ListFromArgs() {
    return {};
}

template <class T>
T RandFromList(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return eng::Runtime::current().random().choose(list);
}

// Draws again while the pick is `excluded`; a list that holds nothing else gives it back rather than
// drawing for ever.
template <class T>
T RandFromList(const std::vector<T>& list, const T& excluded) {
    if (list.empty()) return T{};
    eng::Random& random = eng::Runtime::current().random();
    const bool another = std::any_of(list.begin(), list.end(), [&](const T& v) { return !(v == excluded); });
    T pick = random.choose(list);
    while (another && pick == excluded)
        pick = random.choose(list);
    return pick;
}
