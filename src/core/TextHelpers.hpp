#pragma once

#include <string>

// The decimal text of a whole non-negative number, padded with leading zeroes to digitCount places.
std::string StringLeadingZeroes(double number, int digitCount);
