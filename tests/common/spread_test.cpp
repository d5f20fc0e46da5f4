/*
 * Checks the angles of a fan against a table. They lie spread / (count + 1) apart, starting one
 * step inside the edge: 60 degrees for 2 gives steps of 20, so -10 and 10. A count of zero or less
 * gives none.
 */
#include "common/spread.h"

#include <gtest/gtest.h>

namespace {

TEST(SpreadAngles, DivideTheFanLeavingOutBothEdges) {
    struct Case {
        float spread;
        std::int32_t count;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {90.0f, 1, {0.0f}}, {0.0f, 1, {0.0f}}, {60.0f, 2, {-10.0f, 10.0f}}, {90.0f, 3, {-22.5f, 0.0f, 22.5f}},
        {90.0f, 0, {}},     {90.0f, -3, {}},
    };
    for (const Case& c : cases) {
        const std::vector<float> angles = spread_angles(c.spread, c.count);
        ASSERT_EQ(angles.size(), c.expected.size()) << c.spread << " " << c.count;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            EXPECT_NEAR(angles[i], c.expected[i], 1e-4f) << c.spread << " " << c.count << " #" << i;
        }
    }
}

}  // namespace
