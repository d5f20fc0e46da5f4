#include "systems/circle_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Circles 0, 1 and 2 overlap one another in one cell; 3 is far away; 4 has
// a NaN centre and so touches nothing, though it sits on top of the others.
const std::vector<Circle> crowd = {
    {{100.0f, 100.0f}, 10.0f}, {{105.0f, 100.0f}, 10.0f},        {{110.0f, 100.0f}, 10.0f},
    {{900.0f, 600.0f}, 10.0f}, {{std::nanf(""), 100.0f}, 50.0f},
};

TEST(OverlappingPairs, GivesPositionsInTheInputAndKeepsWhatTheFilterKeeps) {
    struct Case {
        const char* name;
        CirclePairFilter keep;
        std::vector<CirclePair> expected;
    };
    const Case cases[] = {
        {"no filter keeps every pair", {}, {{0, 1}, {0, 2}, {1, 2}}},
        {"a filter sees positions, lower first",
         [](std::uint32_t a, std::uint32_t b) { return a == 0 && b == 2; },
         {{0, 2}}},
        {"a filter that keeps nothing", [](std::uint32_t, std::uint32_t) { return false; }, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlapping_pairs(crowd, ScreenSize{1300, 750}, c.keep), c.expected) << c.name;
    }
}

TEST(OverlappingPairs, NoCirclesNoPairs) {
    EXPECT_TRUE(overlapping_pairs({}, ScreenSize{1300, 750}).empty());
}

}  // namespace
