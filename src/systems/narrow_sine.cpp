#include "systems/narrow_sine.h"

#include <bit>
#include <cmath>
#include <cstdint>

// The sine is worked out in double precision to well under 2^-50 of its size:
// the argument is taken modulo pi/2 with pi/2 split into parts whose products
// with the quotient are exact, and sine or cosine of the remainder comes from
// a polynomial on [-pi/4, pi/4]. Narrowed to float, that equals the library's
// narrowed sine unless the double lies near the midpoint between two floats;
// then, and for arguments beyond the range the reduction is exact for, the
// library's sine is taken. bench/narrow_sine_check.cpp compares the two for
// every float of the range.

namespace {

// Taylor-like minimax polynomials for |x| <= pi/4 (error below 2^-58).
double sine_polynomial(double x) {
    constexpr double s1 = -1.66666666666666324348e-01, s2 = 8.33333333332248946124e-03,
                     s3 = -1.98412698298579493134e-04, s4 = 2.75573137070700676789e-06,
                     s5 = -2.50507602534068634195e-08, s6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double r = s2 + z * (s3 + z * (s4 + z * (s5 + z * s6)));
    return x + z * x * (s1 + z * r);
}

double cosine_polynomial(double x) {
    constexpr double c1 = 4.16666666666666019037e-02, c2 = -1.38888888888741095749e-03,
                     c3 = 2.48015872894767294178e-05, c4 = -2.75573143513906633035e-07,
                     c5 = 2.08757232129817482790e-09, c6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double r = z * (c1 + z * (c2 + z * (c3 + z * (c4 + z * (c5 + z * c6)))));
    const double half_z = 0.5 * z;
    const double w = 1.0 - half_z;
    return w + (((1.0 - w) - half_z) + z * r);
}

// Beyond this the quotient has too many bits for the products to be exact.
constexpr double reduction_limit = 131072.0;

}  // namespace

float narrow_sine(float x) {
    const double xd = x;
    if (!(std::fabs(xd) <= reduction_limit) || xd == 0.0) return static_cast<float>(std::sin(xd));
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
        ((xd - quotient * pi_over_2_head) - quotient * pi_over_2_middle) - quotient * pi_over_2_tail;
    // Both polynomials and a choice by bits: the quadrant is as good as random
    // from one ship to the next, so a branch on it would mostly be mispredicted.
    const std::uint64_t sine_bits = std::bit_cast<std::uint64_t>(sine_polynomial(remainder));
    const std::uint64_t cosine_bits = std::bit_cast<std::uint64_t>(cosine_polynomial(remainder));
    const std::uint64_t take_cosine = std::uint64_t{0} - (quadrant & 1u);
    const std::uint64_t negate = std::uint64_t{quadrant & 2u} << 62;
    const double sine =
        std::bit_cast<double>(((sine_bits & ~take_cosine) | (cosine_bits & take_cosine)) ^ negate);
    // Every double within this of `sine` narrows to the same float, so the
    // library's sine, as close to the true one as this, does too.
    const double margin = std::fabs(sine) * 0x1p-40;
    const float low = static_cast<float>(sine - margin);
    if (low == static_cast<float>(sine + margin)) return low;
    return static_cast<float>(std::sin(xd));
}
