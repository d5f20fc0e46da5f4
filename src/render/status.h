#pragma once
// The read-out column: shield gauge, pending-upgrade icons, installation progress.

#include "storage/world.h"

float player_shield_fraction(const World& world);
std::vector<EntityTemplate> player_pending_upgrades(const World& world);
float player_install_progress(const World& world);
void draw_status(World& world);
