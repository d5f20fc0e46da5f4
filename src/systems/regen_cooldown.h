#pragma once
// Per-update upkeep: shields regenerate, weapons cool down.

#include "storage/world.h"

void shield_regen_system(World& world);
void cooldown_system(World& world);
