#pragma once
// The read-out column: shield gauge, pending-upgrade icons, installation progress.

#include "storage/world.h"

float player_shield_fraction(const World& world);
std::vector<EntityTemplate> player_pending_upgrades(const World& world);
float player_install_progress(const World& world);
/// Draws the column; changes nothing.
void draw_status(const World& world);

/// Takes one entity number per upgrade icon the column shows and gives them
/// back in increasing order, as drawing each icon as an entity of its own
/// did: the numbers later spawns receive, and so the level, follow from it.
/// The last step of every update (game/frame.cpp), so drawing changes nothing.
void cycle_icon_numbers(World& world);
