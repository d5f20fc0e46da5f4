#pragma once
// What one entity does to another on contact, as one table of rules. The
// collision system's filter (who can take part in a contact at all, which
// pairs are worth testing) and the resolution of a touching pair are both
// read from that table, so a rule changed there changes all of them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "storage/world.h"
#include "systems/started_sounds.h"

/// The entities holding a component, as a function a rule can name.
using HoldersOf = const Selection& (*)(const World&);
template <class T>
const Selection& holders_of(const World& world) {
    return world.holders<T>();
}

/// What a rule does when it applies to a touching pair.
enum class ContactEffect : std::uint8_t {
    /// The first collects the second: a snapshot of it joins the first's
    /// pending upgrades, which slows the first; the second is condemned.
    pick_up,
    /// The second lowers the first's shield by its damage and is condemned.
    hit,
};

/// One contact rule: when an entity holding `first` touches one holding
/// `second`, `effect` happens to the pair, but where `across_teams` is set
/// only if they are not of one team.
struct ContactRule {
    HoldersOf first;
    HoldersOf second;
    bool across_teams;
    ContactEffect effect;
};

/// Every contact rule, in the order a contact applies them. Nothing else
/// happens on contact: ships do not ram, shots do not cancel each other.
inline constexpr std::array contact_rules = {
    ContactRule{holders_of<PlayerControl>, holders_of<Upgrade>, false, ContactEffect::pick_up},
    ContactRule{holders_of<Shield>, holders_of<Damage>, true, ContactEffect::hit},
};

/// What the rules need to know of one entity. None of it changes while
/// contacts are resolved: they only lower shields, fill bays and condemn.
struct ContactParty {
    /// Bit 2 i: it can be the first party of rule i; bit 2 i + 1: the second.
    std::uint32_t sides = 0;
    /// Its Team, or nothing when it holds none.
    std::optional<std::int32_t> team;
};
static_assert(contact_rules.size() * 2 <= 32, "ContactParty::sides has a bit per side of every rule");

ContactParty contact_party(const World& world, Entity e);
/// contact_party of each entity, in order.
std::vector<ContactParty> contact_parties(const World& world, std::span<const Entity> entities);

/// Whether two entities are of one team. One without a team belongs to none:
/// it differs from everyone, another without a team included.
constexpr bool same_team(std::optional<std::int32_t> a, std::optional<std::int32_t> b) {
    return a && b && *a == *b;
}

/// Whether rule `i` acts when `second` touches `first`.
constexpr bool rule_applies(std::size_t i, const ContactParty& first, const ContactParty& second) {
    return (first.sides >> (2 * i) & 1u) != 0 && (second.sides >> (2 * i + 1) & 1u) != 0 &&
           !(contact_rules[i].across_teams && same_team(first.team, second.team));
}

/// Bit 2 i set for every rule i: the first sides in ContactParty::sides.
inline constexpr std::uint32_t first_sides = [] {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < contact_rules.size(); ++i) bits |= 1u << (2 * i);
    return bits;
}();
/// Bit 2 i set for every rule i that acts only across teams.
inline constexpr std::uint32_t rules_across_teams = [] {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < contact_rules.size(); ++i) {
        if (contact_rules[i].across_teams) bits |= 1u << (2 * i);
    }
    return bits;
}();

/// Whether a contact between the two can do anything, in either direction:
/// rule_applies both ways for every rule at once, as the collision system
/// asks it of every pair of circles that share a cell.
constexpr bool contact_matters(const ContactParty& a, const ContactParty& b) {
    // Bit 2 i: one of the two can be rule i's first party and the other its second.
    const std::uint32_t met = ((a.sides & b.sides >> 1) | (b.sides & a.sides >> 1)) & first_sides;
    if ((met & ~rules_across_teams) != 0) return true;
    return (met & rules_across_teams) != 0 && !same_team(a.team, b.team);
}

/// The entities of `selected` that some other entity of it could act on or
/// be acted on by. Whether a contact matters depends on the two alone, so the
/// pairs that matter among those kept are all the pairs that matter. Decided
/// on the membership bitsets and the store's sets by team, a whole team at a
/// time, with the table's team test (same_team); in the idle level, once the
/// player is gone, it leaves hardly anyone, as every shot and ship left is of
/// one team.
Selection contact_candidates(const World& world, const Selection& selected);

/// Applies, in the table's order, every rule that acts with `first` as its
/// first party and `second` as its second, noting the sounds they start in
/// `sounds`.
void resolve_contact(World& world, Entity first, Entity second, StartedSounds& sounds);
