#pragma once
// Weapon volleys.

#include "storage/world.h"

std::vector<float> spread_angles(float spread, std::int32_t count);
void firing_system(World& world);
