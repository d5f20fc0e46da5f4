#include "app/heap_use.h"

#include <malloc.h>

std::size_t heap_bytes_in_use() {
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return static_cast<std::size_t>(mallinfo().uordblks);
#endif
}
