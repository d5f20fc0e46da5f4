#pragma once
// A generator whose next draws are given by the test, in draw order.

#include <cstdint>
#include <vector>

#include "level_gen/rng.h"

/// The 32-bit draw that gives this u (u a multiple of 2^-23 in [0, 1)).
inline std::uint64_t draw_for_unit(double u) { return static_cast<std::uint64_t>(u * 8388608.0); }

/// Hands out exactly these results, first to last; rng.remaining is 0 once all are used.
inline Isaac64 scripted_rng(const std::vector<std::uint64_t>& draws) {
    Isaac64 rng;
    for (std::size_t i = 0; i < draws.size(); ++i) rng.results[draws.size() - 1 - i] = draws[i];
    rng.remaining = draws.size();
    return rng;
}

/// Draws of u = 1/16, 2/16, ..., n/16: distinct, so a swapped draw shows.
inline Isaac64 sixteenths(int n) {
    std::vector<std::uint64_t> draws;
    for (int k = 1; k <= n; ++k) draws.push_back(draw_for_unit(k / 16.0));
    return scripted_rng(draws);
}
