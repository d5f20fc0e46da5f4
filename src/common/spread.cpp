/*
 * Places rays strictly inside a fan, leaving both edges empty.
 */
#include "common/spread.h"

#include <cstddef>

std::vector<float> spread_angles(float spread, std::int32_t count) {
    std::vector<float> angles;
    if (count <= 0) return angles;
    angles.reserve(static_cast<std::size_t>(count));
    // Spread 90 with 2 rays gives step 30, so angles -15 and 15.
    const float step = spread / static_cast<float>(std::int64_t{count} + 1);
    for (std::int32_t i = 0; i < count; ++i) {
        angles.push_back(step * (static_cast<float>(i) + 1.0f) + spread / -2.0f);
    }
    return angles;
}
