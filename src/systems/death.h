#pragma once
// Countdowns and shield deaths, with their death effects.

#include "storage/world.h"

void countdown_system(World& world);
void death_system(World& world);
void trigger_death_effect(const DeathEffect& effect, World& world, Vec2 position);
