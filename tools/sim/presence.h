#pragma once
// Which slots of a storage hold a value, read a word of 64 slots at a time.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace sim {

/// Bit b is set when slots[b] holds a value, for b < count (at most 64).
/// Defined for the component types of the catalogue only.
template <class T>
std::uint64_t presence_word(const std::optional<T>* slots, std::size_t count);

}  // namespace sim
