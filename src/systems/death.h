#pragma once
// Countdowns and shield deaths, with their death effects.

#include "storage/world.h"
#include "systems/started_sounds.h"

/// Each rule notes the death sounds it starts in `sounds`.
void countdown_system(World& world, StartedSounds& sounds);
void death_system(World& world, StartedSounds& sounds);
void trigger_death_effect(const DeathEffect& effect, World& world, Vec2 position, StartedSounds& sounds);
