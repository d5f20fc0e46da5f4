#pragma once

#include <cstdint>

/// An entity is only a number: the index into every component storage.
/// Released numbers are reused; there is no generation count.
using Entity = std::int64_t;
