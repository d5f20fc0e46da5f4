#include "systems/contact.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "assets/asset_cache.h"
#include "systems/rates.h"

namespace {

// Teams seen among the participants, for telling who could ever matter.
struct Teams {
    std::vector<std::int32_t> values;  ///< distinct; a handful at most
    void add(std::int32_t team) {
        if (std::find(values.begin(), values.end(), team) == values.end()) values.push_back(team);
    }
    bool has(std::int32_t team) const {
        return std::find(values.begin(), values.end(), team) != values.end();
    }
};

// The distinct teams of `members`, `missing` standing for those without one:
// a few word operations per team, from the Team storage's sets.
Teams teams_of(const Selection& members, const ComponentStorage<Team>& teams, std::int32_t missing) {
    Teams seen;
    for (const ValueSets::Entry& team : teams.value_sets().entries()) {
        if (overlaps(members, team.holders)) seen.add(team.key);
    }
    if (!within(members, teams.membership())) seen.add(missing);
    return seen;
}

// Keeps the members of `side` (of teams `side_teams`) that a participant of
// the opposite role, of teams `others`, would act on: those of another team.
// Whole sets are decided at once where the teams allow it.
void keep_across(const Selection& side, const Teams& side_teams, std::int32_t missing, const Teams& others,
                 const ComponentStorage<Team>& teams, Selection& kept) {
    if (others.values.empty()) return;
    if (others.values.size() > 1 || !side_teams.has(others.values[0])) {
        kept = unite(std::move(kept), side);
        return;
    }
    const std::int32_t other = others.values[0];
    if (side_teams.values.size() == 1) return;  // all of that one team
    side.for_each([&](Entity e) {
        if (team_or(teams, e, missing) != other) kept.set(static_cast<std::size_t>(e), true);
    });
}

void pick_up(World& world, Entity collector, Entity power_up) {
    UpgradeBay* bay = world.edit<UpgradeBay>(collector);
    if (!bay) return;  // every collector carries a bay; nothing to fill otherwise

    // After this pick-up the list is one longer: speed is 0.6 to its new length.
    bay->speed = slowed_speed(bay->base_speed, bay->pending.size());
    bay->pending.push_back(template_from_entity(world, power_up));
    play_sound(world.peek<Upgrade>(power_up)->pickup_sound);
    world.kill_list.push_back(power_up);
}

void hit(World& world, Entity victim, Entity damager) {
    Shield& shield = *world.edit<Shield>(victim);
    shield.current = shield.current - world.peek<Damage>(damager)->amount;
    world.kill_list.push_back(damager);
}

}  // namespace

ContactRoles contact_roles(const World& world, Entity e) {
    ContactRoles r;
    r.collects = world.has<PlayerControl>(e);
    r.collectable = world.has<Upgrade>(e);
    r.shielded = world.has<Shield>(e);
    r.damaging = world.has<Damage>(e);
    r.victim_team = team_or(world.storage<Team>(), e, victim_without_team);
    r.damager_team = team_or(world.storage<Team>(), e, damager_without_team);
    return r;
}

Selection contact_candidates(const World& world, const Selection& selected) {
    const Selection collectors = intersect(selected, world.storage<PlayerControl>().membership());
    const Selection collectables = intersect(selected, world.storage<Upgrade>().membership());
    const Selection shielded = intersect(selected, world.storage<Shield>().membership());
    const Selection damaging = intersect(selected, world.storage<Damage>().membership());
    const ComponentStorage<Team>& teams = world.storage<Team>();
    const Teams victims = teams_of(shielded, teams, victim_without_team);
    const Teams damagers = teams_of(damaging, teams, damager_without_team);

    // A participant may count itself here, which only keeps it needlessly.
    Selection kept(selected.size());
    if (collectables.first()) kept = unite(std::move(kept), collectors);
    if (collectors.first()) kept = unite(std::move(kept), collectables);
    keep_across(shielded, victims, victim_without_team, damagers, teams, kept);
    keep_across(damaging, damagers, damager_without_team, victims, teams, kept);
    return kept;
}

void resolve_contact(World& world, Entity first, Entity second) {
    const ContactRoles a = contact_roles(world, first);
    const ContactRoles b = contact_roles(world, second);
    if (picks_up(a, b)) pick_up(world, first, second);
    if (is_hit_by(a, b)) hit(world, first, second);
}
