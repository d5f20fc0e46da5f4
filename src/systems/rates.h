#pragma once
// Rules of time and speed shared by several systems.

#include <cmath>
#include <cstddef>

/// One update in seconds: every per-second rate is applied as rate × this,
/// whatever the measured frame time.
inline constexpr float frame_time = 0.016666668f;

/// The ship's speed while `pending` upgrades wait and one more counts
/// against it: base_speed × 0.6^(pending + 1), the power taken in double
/// precision of single-precision inputs and narrowed back.
inline float slowed_speed(float base_speed, std::size_t pending) {
    const float exponent = static_cast<float>(pending) + 1.0f;
    const double factor = std::pow(static_cast<double>(0.6f), static_cast<double>(exponent));
    return base_speed * static_cast<float>(factor);
}
