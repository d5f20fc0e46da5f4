#pragma once
// Weapon volleys.

#include "storage/world.h"

void firing_system(World& world);
