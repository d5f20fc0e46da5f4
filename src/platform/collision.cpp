// The two collision tests, shared by both back ends: pure arithmetic in float.

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

bool CheckCollisionCircles(Vector2 center1, float radius1, Vector2 center2, float radius2) {
    const float dx = center2.x - center1.x;
    const float dy = center2.y - center1.y;
    // Touching counts as a hit: centres 3 and 4 apart on the axes are 5 apart, so radii 2 and 3
    // collide.
    return std::sqrt(dx * dx + dy * dy) <= radius1 + radius2;
}

bool CheckCollisionCircleRec(Vector2 center, float radius, Rectangle rec) {
    const float left = static_cast<float>(rec.x);
    const float top = static_cast<float>(rec.y);
    const float right = static_cast<float>(rec.x + rec.width);
    const float bottom = static_cast<float>(rec.y + rec.height);
    // Clamping finds the rectangle's point nearest the centre; a centre inside gives distance 0.
    // std::clamp needs left <= right, so width and height must not be negative.
    const float px = std::clamp(center.x, left, right);
    const float py = std::clamp(center.y, top, bottom);
    const float dx = center.x - px;
    const float dy = center.y - py;
    return dx * dx + dy * dy <= radius * radius;
}
