#pragma once
// The geometry of a fan of shots or fragments, shared by the weapons and the
// level generator's bombs.

#include <cstdint>
#include <vector>

/// Degrees to radians, in single precision.
inline constexpr float degrees_to_radians = 0.017453292f;

/// The directions, in degrees, of `count` evenly spaced rays across a fan
/// `spread` degrees wide centred on 0; none when count is 0 or less.
std::vector<float> spread_angles(float spread, std::int32_t count);
