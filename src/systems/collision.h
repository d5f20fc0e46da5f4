#pragma once
// Finds overlapping collision circles through a coarse screen grid and resolves each pair once.

#include "storage/world.h"

void collision_system(World& world);
