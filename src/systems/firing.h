#pragma once
// Weapon volleys.

#include "storage/world.h"
#include "systems/started_sounds.h"

/// Notes the sound of each volley it fires in `sounds`.
void firing_system(World& world, StartedSounds& sounds);
