#pragma once
// Sine weaving, stopping at a line, and velocity integration.

#include "storage/world.h"

void vertical_wave_system(World& world);
void horizontal_wave_system(World& world);
void stop_at_x_system(World& world);
void motion_system(World& world);
