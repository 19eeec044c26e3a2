#pragma once

namespace eng {

// Dates are days since 30 December 1899 00:00 UTC with the time of day as the fraction. UTC rather than
// local time, so a date saved before a time-zone or daylight-saving change compares correctly after it.
// The scale is linear on both sides of day 0.
double dateNow();
double dateFromUnixSeconds(double s);
double dateToUnixSeconds(double d);

}  // namespace eng
