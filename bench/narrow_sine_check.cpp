// Compares narrow_sine with the library's narrowed sine for every float from
// zero up to and a little beyond the range its own reduction covers, of
// both signs, one sign per thread. About 40 s of processor time.
//   narrow_sine_check        prints the number of differences; exit 1 if any

#include <bit>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "systems/narrow_sine.h"

namespace {

std::uint64_t differences_of_sign(std::uint32_t sign_bit) {
    // Past 2^17 narrow_sine hands over to the library; the first floats
    // beyond check the hand-over.
    const std::uint32_t last = std::bit_cast<std::uint32_t>(131072.0f) + 4096;
    std::uint64_t differences = 0;
    for (std::uint32_t bits = 0; bits <= last; ++bits) {
        const float x = std::bit_cast<float>(bits | sign_bit);
        const float expected = library_narrow_sine(x);
        if (std::bit_cast<std::uint32_t>(narrow_sine(x)) == std::bit_cast<std::uint32_t>(expected)) continue;
        if (differences++ < 10) std::printf("differs at %a: %a, library %a\n", x, narrow_sine(x), expected);
    }
    return differences;
}

}  // namespace

int main(int argc, char**) {
    if (argc > 1) {
        std::fprintf(stderr, "narrow_sine_check: takes no arguments\n");
        return 2;
    }
    std::uint64_t negative = 0;
    std::thread other([&] { negative = differences_of_sign(0x80000000u); });
    const std::uint64_t positive = differences_of_sign(0);
    other.join();
    std::printf("differences: %llu\n", static_cast<unsigned long long>(positive + negative));
    return positive + negative == 0 ? 0 : 1;
}
