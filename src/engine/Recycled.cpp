#include "engine/Recycled.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define GRIMSOW_HEAP_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRIMSOW_HEAP_BLOCKS 1
#endif
#endif

namespace eng {

std::pmr::memory_resource* recycledMemory() {
#ifdef GRIMSOW_HEAP_BLOCKS
    return std::pmr::new_delete_resource();
#else
    // Never freed: instances of a runtime that outlives main's statics still give their blocks back.
    static auto* const pool = new std::pmr::synchronized_pool_resource();
    return pool;
#endif
}

}  // namespace eng
