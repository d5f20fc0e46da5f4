#include "systems/narrow_sine.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/compiler.h"

// The sine is worked out in double precision to about 2^-40 of its size or
// better: the argument is taken modulo pi/2, with pi/2 split into parts whose
// leading products with the quotient are exact, and the sine or cosine of the
// remainder comes from a polynomial on [-pi/4, pi/4]. Narrowed to float, that
// equals the library's narrowed sine unless the double lies near the midpoint
// between two floats; then, and for arguments out of the range the reduction
// is made for, the library's sine is taken. bench/narrow_sine_check.cpp
// compares the two for every float of the range.

namespace {

// Two doubles side by side: the sine's polynomial in lane 0, the cosine's in
// lane 1, evaluated together with the same powers of the argument.
using Pair = DoublePair;

// sin(x) and cos(x) for |x| <= pi/4, with polynomial errors below 2^-58.
Pair sine_and_cosine(double x) {
    const double z = x * x;
    const Pair zz = {z, z};
    const Pair zzzz = zz * zz;
    constexpr Pair c1 = {-1.66666666666666324348e-01, 4.16666666666666019037e-02};
    constexpr Pair c2 = {8.33333333332248946124e-03, -1.38888888888741095749e-03};
    constexpr Pair c3 = {-1.98412698298579493134e-04, 2.48015872894767294178e-05};
    constexpr Pair c4 = {2.75573137070700676789e-06, -2.75573143513906633035e-07};
    constexpr Pair c5 = {-2.50507602534068634195e-08, 2.08757232129817482790e-09};
    constexpr Pair c6 = {1.58969099521155010221e-10, -1.13596475577881948265e-11};
    // In pairs of terms rather than one term after another, so that the
    // steps need not wait for each other.
    const Pair p = (c1 + zz * c2) + zzzz * ((c3 + zz * c4) + zzzz * (c5 + zz * c6));
    return Pair{x + (z * x) * p[0], (1.0 - 0.5 * z) + (z * z) * p[1]};
}

// Between these the reduction is exact enough; outside, the library's sine.
constexpr double smallest_argument = 0x1p-26;
constexpr double largest_argument = 131072.0;

// Whether narrowing `value` rounds the same way for every double within
// 2^12 of its last places (a relative 2^-40): unless the 29 bits that
// narrowing drops lie that near their midpoint.
bool narrows_surely(double value) {
    constexpr std::uint64_t dropped_bits = (std::uint64_t{1} << 29) - 1;
    constexpr std::uint64_t midpoint = std::uint64_t{1} << 28;
    constexpr std::uint64_t near = std::uint64_t{1} << 12;
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(value) & dropped_bits;
    return dropped + near - midpoint > 2 * near;
}

}  // namespace

float narrow_sine(float x) {
    const double xd = x;
    const double size = std::fabs(xd);
    if (!(size >= smallest_argument && size <= largest_argument)) return library_narrow_sine(x);
    constexpr double two_over_pi = 6.36619772367581382433e-01;
    constexpr double pi_over_2_head = 1.57079632673412561417e+00;    // 33 bits
    constexpr double pi_over_2_middle = 6.07710050630396597660e-11;  // the next 33 bits
    constexpr double pi_over_2_tail = 2.02226624879595063154e-21;
    // Adding 1.5 * 2^52 rounds to an integer, which the low bits then hold.
    constexpr double round_shift = 0x1.8p52;
    const double shifted = xd * two_over_pi + round_shift;
    const double quotient = shifted - round_shift;
    const auto quadrant = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted)) & 3u;
    const double remainder =
        (xd - quotient * pi_over_2_head) - (quotient * pi_over_2_middle + quotient * pi_over_2_tail);
    // A choice by bits rather than a branch: the quadrant is as good as
    // random from one ship to the next.
    const Pair both = sine_and_cosine(remainder);
    const std::uint64_t take_cosine = std::uint64_t{0} - (quadrant & 1u);
    const std::uint64_t negate = std::uint64_t{quadrant & 2u} << 62;
    const std::uint64_t chosen = (std::bit_cast<std::uint64_t>(both[0]) & ~take_cosine) |
                                 (std::bit_cast<std::uint64_t>(both[1]) & take_cosine);
    const double sine = std::bit_cast<double>(chosen ^ negate);
    // The library's sine is as close to the true one as this one is, so where
    // narrowing cannot go two ways they narrow alike.
    return narrows_surely(sine) ? static_cast<float>(sine) : library_narrow_sine(x);
}
