#pragma once
// Deletes what has flown out of the window sideways.

#include "common/window_size.h"
#include "storage/world.h"

/// Entities beyond the left edge, or past the right edge of `screen` by
/// more than the overshoot, are condemned and removed.
void cull_system(World& world, ScreenSize screen);
