#pragma once
// Installs the player's pending upgrades, one every 120 updates of held fire.

#include "storage/world.h"

void upgrade_install_system(World& world);
