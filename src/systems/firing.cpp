#include "systems/firing.h"

std::vector<float> spread_angles(float, std::int32_t) { return {}; }
void firing_system(World&) {}
