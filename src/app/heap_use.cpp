#include "app/heap_use.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count (its header comes with clang, not with g++).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

std::size_t heap_bytes_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator stands in for malloc's: ask it.
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    // Blocks large enough to be mapped on their own are counted apart.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return static_cast<std::size_t>(mallinfo().uordblks);
#endif
}
