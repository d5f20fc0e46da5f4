#pragma once
// Float values and views shared by the rules' tests.

#include <bit>
#include <cstdint>
#include <limits>

/// A quiet NaN, for the cases that feed one to a rule.
inline constexpr float quiet_nan = std::numeric_limits<float>::quiet_NaN();

/// A float's bits: equal bits tell NaNs and signed zeros apart, as == cannot.
inline std::uint32_t bits_of(float x) { return std::bit_cast<std::uint32_t>(x); }
