#pragma once
// What one entity does to another on contact: pick-ups, then hits.

#include "storage/world.h"

/// Entities without a Team: a victim counts as one team, a damager as
/// another, so a team-less damager hurts everyone and a team-less victim is
/// hurt by all.
inline constexpr std::int32_t victim_without_team = -1;
inline constexpr std::int32_t damager_without_team = -2;

/// e's Team, or `missing` (one of the stand-ins above) when it has none.
inline std::int32_t team_or(const ComponentStorage<Team>& teams, Entity e, std::int32_t missing) {
    const Team* team = teams.peek(e);
    return team ? team->team : missing;
}

void resolve_contact(World& world, Entity first, Entity second);
