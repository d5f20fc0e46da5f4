#include "systems/narrow_sine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "float_values.h"

namespace {

// The fast way must give exactly the library's bits, sign of zero and NaN included.
TEST(NarrowSine, EdgesGiveTheLibrarysBits) {
    const float max = std::numeric_limits<float>::max();
    const float edges[] = {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                           -std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                           1e-20f, 0x1p-27f,
                           // next to multiples of pi/2, where the remainder is smallest
                           1.5707964f, 3.1415927f, -3.1415927f, 4.712389f, 6.2831855f, 100.53096f, 25735.927f,
                           // either side of the end of the fast way's range, and far beyond
                           131072.0f, std::nextafter(131072.0f, 0.0f), std::nextafter(131072.0f, max),
                           -131072.0f, 1e20f, max, -max, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float x : edges)
        EXPECT_EQ(bits_of(narrow_sine(x)), bits_of(library_narrow_sine(x))) << std::hexfloat << x;
}

// A spread of every binade a wave's argument can reach, of both signs.
// bench/narrow_sine_check.cpp covers every float of the range.
TEST(NarrowSine, ASpreadOfFloatsGivesTheLibrarysBits) {
    const std::uint32_t last = bits_of(140000.0f);
    int differences = 0;
    for (std::uint32_t bits = 0; bits <= last; bits += 4099) {
        for (float x : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
            if (bits_of(narrow_sine(x)) != bits_of(library_narrow_sine(x)) && differences++ < 5)
                ADD_FAILURE() << "differs at " << std::hexfloat << x;
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
