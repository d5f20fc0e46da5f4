#include "systems/contact.h"

#include "systems/rates.h"

namespace {

void pick_up(World& world, Entity collector, Entity power_up) {
    std::optional<UpgradeBay> bay = world.get<UpgradeBay>(collector);
    if (!bay) return;  // every collector carries a bay; nothing to fill otherwise
    const std::optional<Upgrade> upgrade = world.get<Upgrade>(power_up);

    // After this pick-up the list is one longer: speed is 0.6 to its new length.
    bay->speed = slowed_speed(bay->base_speed, bay->pending.size());
    bay->pending.push_back(template_from_entity(world, power_up));
    play_sound(upgrade->pickup_sound);
    world.kill_list.push_back(power_up);
    world.insert(collector, std::move(*bay));
}

void hit(World& world, Entity victim, Entity damager) {
    const ComponentStorage<Team>& teams = world.storage<Team>();
    if (team_or(teams, victim, victim_without_team) == team_or(teams, damager, damager_without_team)) return;

    Shield shield = *world.get<Shield>(victim);
    shield.current = shield.current - world.peek<Damage>(damager)->amount;
    world.insert(victim, shield);
    world.kill_list.push_back(damager);
}

}  // namespace

void resolve_contact(World& world, Entity first, Entity second) {
    if (world.has<PlayerControl>(first) && world.has<Upgrade>(second)) pick_up(world, first, second);
    if (world.has<Shield>(first) && world.has<Damage>(second)) hit(world, first, second);
}
