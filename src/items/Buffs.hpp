#pragma once

#include <string_view>

// A buff of the heroes: the last hero in creation order that holds it gives the value, 0 when none does.
double BuffValue(std::string_view buffId);
