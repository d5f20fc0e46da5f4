/*
 * Pins the random generator's raw output and the conversions built on it, since generated levels
 * depend on their exact bits. Real batches are used for the first two tests, scripted draws for
 * the rest.
 */
#include "level_gen/rng.h"

#include <gtest/gtest.h>

#include <set>

#include "level_gen/scripted_rng.h"

namespace {

TEST(Isaac64, UnseededStartGivesTheKnownFirstResult) {
    Isaac64 rng = isaac64_unseeded();
    EXPECT_EQ(next_u64(rng), 0xF67DFBA498E4937CULL);

    Isaac64 again = isaac64_unseeded();
    EXPECT_EQ(next_u32(again), 0x98E4937Cu);  // the low half
}

TEST(Isaac64, AUsedUpBatchIsFollowedByAFreshOne) {
    Isaac64 rng = isaac64_unseeded();
    std::set<std::uint64_t> first_batch;
    for (int i = 0; i < 256; ++i) first_batch.insert(next_u64(rng));
    EXPECT_EQ(rng.remaining, 0u);

    int repeated = 0;
    // Serving the old batch again instead of computing a new one would make all 256 count as
    // repeats.
    for (int i = 0; i < 256; ++i) repeated += first_batch.count(next_u64(rng)) ? 1 : 0;
    EXPECT_EQ(repeated, 0);
}

TEST(Isaac64, UnitUsesOnlyTheLow23Bits) {
    const struct {
        std::uint64_t draw;
        float u;
    } cases[] = {
        {0, 0.0f},
        {0xFFFFFFFFFF800000ULL, 0.0f},           // high bits ignored
        {0x007FFFFF, 1.0f - 1.0f / 8388608.0f},  // largest u stays below 1
        {0x00400000, 0.5f},
        {0x64937C, 6591356.0f / 8388608.0f},
    };
    for (const auto& c : cases) {
        Isaac64 rng = scripted_rng({c.draw});
        EXPECT_EQ(unit(rng), c.u) << std::hex << c.draw;
    }
}

TEST(Isaac64, UniformRoundsTheProductBeforeTheSum) {
    // A fused multiply-add would give 1408.00378 and -300.000031 here.
    Isaac64 rng = scripted_rng({0x0A3EA9, 0x000280});
    // Floats near 300 are 2^-15 apart. In the second check the product rounds to exactly half of
    // that, and the tie goes to -300; unrounded it is slightly larger and would tip to the next
    // float.
    EXPECT_EQ(uniform(rng, 1400.0f, 1500.0f), 1408.00366f);
    EXPECT_EQ(unit(rng) * -0.2f + -300.0f, -300.0f);
}

TEST(Isaac64, UniformIntRejectsTheBiasedZone) {
    // The upper bound b is excluded and the result is a + draw mod (b - a): -3 + 4 mod 5 = 1. In
    // the last row 0xFFFFFFCD is the largest accepted draw, with remainder 78, giving 79.
    const struct {
        const char* name;
        std::int32_t a, b;
        std::vector<std::uint64_t> draws;
        std::int32_t expected;
    } cases[] = {
        {"plain remainder", 5, 10, {12}, 7},
        {"negative low end", -3, 2, {4}, 1},
        {"only the low 32 bits count", 0, 4, {0xABCD000000000006ULL}, 2},
        // 0xFFFFFFFF mod 3 is 0, so the zone is 0xFFFFFFFF and that draw is refused.
        {"draw at the zone is refused", 0, 3, {0xFFFFFFFF, 8}, 2},
        // 0xFFFFFFFF mod 79 is 49, so draws from 0xFFFFFFCE on are refused.
        {"draw above the zone is refused", 1, 80, {0xFFFFFFCE, 0xFFFFFFCD}, 79},
    };
    for (const auto& c : cases) {
        Isaac64 rng = scripted_rng(c.draws);
        EXPECT_EQ(uniform_int(rng, c.a, c.b), c.expected) << c.name;
        // Shows that a refused draw is used up and the next one taken.
        EXPECT_EQ(rng.remaining, 0u) << c.name;
    }
}

}  // namespace
