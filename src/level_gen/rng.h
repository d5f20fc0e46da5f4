#pragma once
// The level's random numbers: ISAAC-64 started from its fixed, unseeded
// state, so every run generates the same level.

#include <array>
#include <cstdint>

struct Isaac64 {
    std::array<std::uint64_t, 256> memory{};
    std::array<std::uint64_t, 256> results{};
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint64_t c = 0;
    std::size_t remaining = 0;  ///< results of the current batch not yet handed out
};

/// A generator in the unseeded start state, with its first batch ready.
Isaac64 isaac64_unseeded();

/// The next 64-bit result (batches are handed out from the last slot to the first).
std::uint64_t next_u64(Isaac64& rng);
/// The low 32 bits of the next 64-bit result.
std::uint32_t next_u32(Isaac64& rng);

/// A float in [0, 1) from the low 23 bits of one 32-bit draw.
float unit(Isaac64& rng);
/// A float in [a, b): a + (b - a) * unit(rng), in single precision.
float uniform(Isaac64& rng, float a, float b);
/// An unbiased integer in [a, b); needs a < b.
std::int32_t uniform_int(Isaac64& rng, std::int32_t a, std::int32_t b);
