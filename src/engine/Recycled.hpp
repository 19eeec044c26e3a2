#pragma once

#include <memory_resource>

namespace eng {

// Storage for what a fight makes and drops every few frames (instances, their short lists and texts, the
// mixer's voices, the id map's entries): a freed block is kept by its size and handed out again, so once a
// floor has settled its strikes ask the heap for nothing. Shared by every runtime and safe from any thread.
// Under AddressSanitizer every block comes from the heap instead, so that a use after free is still caught.
std::pmr::memory_resource* recycledMemory();

}  // namespace eng
