#pragma once
// The sine of a float, taken in double precision and narrowed back.

#include <cmath>

/// The library's sine of x, taken in double precision and narrowed to float:
/// what narrow_sine must equal, and what it falls back on.
inline float library_narrow_sine(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

/// The same bits as library_narrow_sine(x) for every x, in a quarter to half
/// the time: late in the level each ship weaves at a frequency of its own,
/// so a thousand such sines are taken every update.
float narrow_sine(float x);
