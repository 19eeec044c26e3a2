#pragma once

namespace eng {

// Memory the system could hand this program now, in megabytes (the kernel's estimate of available memory).
// A system that cannot say reports plenty, so that nothing is held back on a guess.
double freeMemoryMegabytes();

}  // namespace eng
