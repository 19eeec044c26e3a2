/*
 * Small numeric helpers for angles, facings, easing and clock text. They keep no state, except
 * that reach leaves its target in the object passed to it.
 */
#include "core/MathHelpers.hpp"

#include <algorithm>
#include <cmath>

#include "core/Value.hpp"

namespace {

// At least two digits, more when the value needs them.
std::string twoDigits(long long value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, "0");
    return text;
}

}  // namespace

double NormalizedAngle(double angle) {
    const double r = std::fmod(angle, 360.0);
    // Adding 360 to a tiny negative remainder can round to exactly 360, so that case becomes 0 and
    // the result stays below 360.
    if (r < 0) return r + 360 >= 360 ? 0 : r + 360;
    return r;
}

int DirFromAngle(double angle) {
    const double a = NormalizedAngle(angle);
    return a > 90 + kEpsilon && a < 270 - kEpsilon ? -1 : 1;
}

int DirFromDistance(double x1, double x2) {
    return x1 < x2 - kEpsilon ? 1 : -1;
}

double BounceOffAngle(double direction, double surfaceAngle) {
    // The surface angle is that of its normal: 315 onto a floor facing 90 gives -315, which is 45.
    // The result is not normalized.
    return 2 * surfaceAngle - direction - 180;
}

double AngleCloser(double current, double target, double step) {
    // Plain numbers without wrapping: from 350 to 10 this counts down through 180.
    if (current <= target - step) return current + step;
    if (current >= target + step) return current - step;
    return target;
}

int AngleDirection(double from, double to) {
    const double diff = to - from;
    const double size = std::abs(diff);
    if (size < kEpsilon || std::abs(size - 180) < kEpsilon) return 1;
    const int toward = diff > 0 ? 1 : -1;
    // Past half a turn the short way crosses 0: from 350 to 10 the difference is -340, so the
    // answer is 1.
    return size < 180 ? toward : -toward;
}

double ImageAngleFromDirection(const eng::Instance& self, double direction) {
    return self.xscale < 0 ? direction - 180 : direction;
}

bool BoolFromReal(double value) {
    return std::abs(value - 1) < kEpsilon;
}

double reach(ReachTarget& self, double value, double target, double step) {
    self.REACH_TARGET = target;
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

double reach_tween(double value, double target, double divisor) {
    const double gap = std::abs(target - value);
    // A divisor below 1 closes the whole gap, which rules out overshoot and division by zero.
    const double move = divisor < 1 ? gap : gap / divisor;
    return target > value ? value + move : value - move;
}

std::string TimeFormat(double seconds) {
    // A damaged statistic must still format; a negative or absurd value reads as no time at all.
    const double total = std::isfinite(seconds) && seconds > 0 ? std::min(seconds, 1e15) : 0;
    // 3725 seconds split into 1, 2 and 5, shown as "01:02:05".
    const double hours = std::floor(total / 3600);
    const double minutes = std::floor((total - hours * 3600) / 60);
    const auto secs = static_cast<long long>(std::floor(total)) % 60;
    return twoDigits(static_cast<long long>(hours)) + ":" + twoDigits(static_cast<long long>(minutes)) + ":" +
           twoDigits(secs);
}
