/*
 * Converts between Unix seconds and day-count dates with one linear formula and its inverse; the
 * current time goes through the same formula.
 */
#include "engine/Clock.hpp"

#include <chrono>

namespace eng {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// 1970-01-01 counted from 1899-12-30.
constexpr double kUnixEpochDate = 25569.0;

}  // namespace

double dateNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return dateFromUnixSeconds(std::chrono::duration<double>(since).count());
}

double dateFromUnixSeconds(double s) {
    // 43200 seconds gives 25569.5.
    return s / kSecondsPerDay + kUnixEpochDate;
}

double dateToUnixSeconds(double d) {
    return (d - kUnixEpochDate) * kSecondsPerDay;
}

}  // namespace eng
