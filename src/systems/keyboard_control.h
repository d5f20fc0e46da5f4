#pragma once
// W A S D steer the player inside the window's margins; the space bar switches Firing and HoldingFire.

#include "input/update_input.h"
#include "storage/world.h"

void keyboard_control_system(World& world, const UpdateInput& input);
