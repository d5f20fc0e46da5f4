#pragma once
// What one entity does to another on contact: pick-ups, then hits. Also the
// questions the collision system asks before resolving, so that the rules
// and the filter that skips pairs they ignore stay in one place.

#include <cstdint>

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

/// What the contact rules could do with an entity. None of it changes while
/// contacts are resolved: they only lower shields, fill bays and condemn.
struct ContactRoles {
    bool collects = false;          ///< PlayerControl: picks power-ups up
    bool collectable = false;       ///< Upgrade
    bool shielded = false;          ///< Shield: can be hit
    bool damaging = false;          ///< Damage: can hit
    std::int32_t victim_team = 0;   ///< its Team when hit, or victim_without_team
    std::int32_t damager_team = 0;  ///< its Team when hitting, or damager_without_team
};

ContactRoles contact_roles(const World& world, Entity e);

/// Whether `first` picks `second` up on contact.
inline bool picks_up(const ContactRoles& first, const ContactRoles& second) {
    return first.collects && second.collectable;
}
/// Whether `second` hits `first` on contact: a damager against a shield of another team.
inline bool is_hit_by(const ContactRoles& first, const ContactRoles& second) {
    return first.shielded && second.damaging && first.victim_team != second.damager_team;
}
/// Whether a contact between the two can do anything, in either direction.
inline bool contact_matters(const ContactRoles& a, const ContactRoles& b) {
    return picks_up(a, b) || is_hit_by(a, b) || picks_up(b, a) || is_hit_by(b, a);
}

/// The entities of `selected` that some other entity of it could act on or
/// be acted on by. Whether a contact matters depends on the two alone, so the
/// pairs that matter among those kept are all the pairs that matter. Decided
/// on the membership bitsets, reading only the teams of shielded and damaging
/// entities; in the idle level, once the player is gone, it leaves hardly
/// anyone, as every shot and ship left is of one team.
Selection contact_candidates(const World& world, const Selection& selected);

/// What `first` does to `second` on contact: picks it up, or is hit by it.
void resolve_contact(World& world, Entity first, Entity second);
