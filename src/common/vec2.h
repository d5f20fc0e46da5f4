#pragma once

/// A position, velocity or offset in window pixels: x grows rightward, y downward.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};
