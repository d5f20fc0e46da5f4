#pragma once
// What one entity does to another on contact: pick-ups, then hits.

#include "storage/world.h"

/// Entities without a Team: a victim counts as one team, a damager as
/// another, so a team-less damager hurts everyone and a team-less victim is
/// hurt by all.
inline constexpr std::int32_t victim_without_team = -1;
inline constexpr std::int32_t damager_without_team = -2;

void resolve_contact(World& world, Entity first, Entity second);
