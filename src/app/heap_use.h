#pragma once
// How many bytes the program's heap holds: what a copy of the game's state
// costs is the difference across the copy.

#include <cstddef>

/// The bytes in use on the heap now.
std::size_t heap_bytes_in_use();
