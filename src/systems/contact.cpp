#include "systems/contact.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "systems/rates.h"

namespace {

std::optional<std::int32_t> team_of(const World& world, Entity e) {
    const Team* team = world.find<Team>(e);
    if (!team) return std::nullopt;
    return team->team;
}

// The teams among the entities of one side of a rule.
struct Teams {
    std::vector<std::int32_t> values;  ///< distinct; a handful at most
    bool teamless = false;             ///< some of them hold no Team
};

// The teams of `members`: a few word operations per team, from the store's sets by team.
Teams teams_of(const World& world, const Selection& members) {
    Teams seen;
    for (const ValueSets::Entry& team : world.holders_by_key<Team>()) {
        if (overlaps(members, team.holders)) seen.values.push_back(team.key);
    }
    seen.teamless = !within(members, world.holders<Team>());
    return seen;
}

// Whether an entity of `team` (nothing: of no team) is not of one team with
// some entity of teams `others`, by the rules' own team test.
bool differs_from_some(std::optional<std::int32_t> team, const Teams& others) {
    if (others.teamless && !same_team(team, std::nullopt)) return true;
    return std::any_of(others.values.begin(), others.values.end(),
                       [&](std::int32_t other) { return !same_team(team, other); });
}

// Keeps the members of `side` (of teams `side_teams`) that are not of one
// team with some entity of the rule's other side (of teams `others`), a
// whole team at a time. Where no team of the side differs from the other
// side's, as late in the idle level, no set is even copied.
void keep_across(const World& world, const Selection& side, const Teams& side_teams, const Teams& others,
                 Selection& kept) {
    for (const ValueSets::Entry& team : world.holders_by_key<Team>()) {
        const bool in_side = std::find(side_teams.values.begin(), side_teams.values.end(), team.key) !=
                             side_teams.values.end();
        if (in_side && differs_from_some(team.key, others))
            kept = unite(std::move(kept), intersect(side, team.holders));
    }
    if (side_teams.teamless && differs_from_some(std::nullopt, others))
        kept = unite(std::move(kept), subtract(side, world.holders<Team>()));
}

// Keeps the two sides of a rule that acts on every pair of them.
void keep_any_pair(const Selection& first, const Selection& second, Selection& kept) {
    if (second.first()) kept = unite(std::move(kept), first);
    if (first.first()) kept = unite(std::move(kept), second);
}

void pick_up(World& world, Entity collector, Entity power_up, StartedSounds& sounds) {
    UpgradeBay* bay = world.find<UpgradeBay>(collector);
    if (!bay) return;  // every collector carries a bay; nothing to fill otherwise

    // After this pick-up the list is one longer: speed is 0.6 to its new length.
    bay->speed = slowed_speed(bay->base_speed, bay->pending.size());
    bay->pending.push_back(template_from_entity(world, power_up));
    note_sound(sounds, world.find<Upgrade>(power_up)->pickup_sound);
    world.kill_list.push_back(power_up);
}

void hit(World& world, Entity victim, Entity damager) {
    Shield& shield = *world.find<Shield>(victim);
    shield.current = shield.current - world.find<Damage>(damager)->amount;
    world.kill_list.push_back(damager);
}

void apply(ContactEffect effect, World& world, Entity first, Entity second, StartedSounds& sounds) {
    switch (effect) {
        case ContactEffect::pick_up: pick_up(world, first, second, sounds); return;
        case ContactEffect::hit: hit(world, first, second); return;
    }
}

}  // namespace

ContactParty contact_party(const World& world, Entity e) {
    return contact_parties(world, std::span(&e, 1))[0];
}

std::vector<ContactParty> contact_parties(const World& world, std::span<const Entity> entities) {
    // The holders of every side of every rule, in the order of ContactParty::sides' bits.
    std::array<const Selection*, 2 * contact_rules.size()> sides{};
    for (std::size_t i = 0; i < contact_rules.size(); ++i) {
        sides[2 * i] = &contact_rules[i].first(world);
        sides[2 * i + 1] = &contact_rules[i].second(world);
    }
    std::vector<ContactParty> parties;
    parties.reserve(entities.size());
    for (const Entity e : entities) {
        ContactParty& party = parties.emplace_back();
        for (std::size_t bit = 0; bit < sides.size(); ++bit) {
            if ((*sides[bit])[static_cast<std::size_t>(e)]) party.sides |= 1u << bit;
        }
        party.team = team_of(world, e);
    }
    return parties;
}

Selection contact_candidates(const World& world, const Selection& selected) {
    // A participant may count itself here, which only keeps it needlessly.
    Selection kept(selected.size());
    for (const ContactRule& rule : contact_rules) {
        const Selection first = intersect(selected, rule.first(world));
        const Selection second = intersect(selected, rule.second(world));
        if (!rule.across_teams) {
            keep_any_pair(first, second, kept);
            continue;
        }
        const Teams first_teams = teams_of(world, first);
        const Teams second_teams = teams_of(world, second);
        keep_across(world, first, first_teams, second_teams, kept);
        keep_across(world, second, second_teams, first_teams, kept);
    }
    return kept;
}

void resolve_contact(World& world, Entity first, Entity second, StartedSounds& sounds) {
    const ContactParty a = contact_party(world, first);
    const ContactParty b = contact_party(world, second);
    for (std::size_t i = 0; i < contact_rules.size(); ++i) {
        if (rule_applies(i, a, b)) apply(contact_rules[i].effect, world, first, second, sounds);
    }
}
