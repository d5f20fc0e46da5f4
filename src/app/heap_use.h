#pragma once
// How many bytes the program's heap holds, as the allocator counts them:
// for checks that what a part of the program says it holds agrees with the
// heap (the keyframes' bound).

#include <cstddef>

/// The bytes in use on the heap now.
std::size_t heap_bytes_in_use();
