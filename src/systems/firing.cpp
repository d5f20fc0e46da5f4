#include "systems/firing.h"

// The fan leaves out both edges: count + 1 equal parts, one shot on each
// inner boundary, symmetric around 0.
std::vector<float> spread_angles(float spread, std::int32_t count) {
    const float step = spread / static_cast<float>(count + 1);
    std::vector<float> angles;
    for (std::int32_t i = 0; i < count; ++i) {
        angles.push_back(step * (static_cast<float>(i) + 1.0f) + spread / -2.0f);
    }
    return angles;
}

void firing_system(World&) {}
