#pragma once
// Deletes what has flown out of the window sideways.

#include "storage/world.h"

void cull_system(World& world);
