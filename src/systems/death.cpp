#include "systems/death.h"

void countdown_system(World& world) { removal_step(world); }
void death_system(World& world) { removal_step(world); }
void trigger_death_effect(const DeathEffect&, World&, Vec2) {}
