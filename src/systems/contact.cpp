#include "systems/contact.h"

#include <cmath>

namespace {

constexpr float slowdown_per_pending = 0.6f;
// Entities without a Team: a victim counts as one team, a damager as another,
// so a team-less damager hurts everyone and a team-less victim is hurt by all.
constexpr std::int32_t victim_without_team = -1;
constexpr std::int32_t damager_without_team = -2;

void pick_up(World& world, Entity collector, Entity power_up) {
    std::optional<UpgradeBay> bay = world.get<UpgradeBay>(collector);
    if (!bay) return;  // every collector carries a bay; nothing to fill otherwise
    const std::optional<Upgrade> upgrade = world.get<Upgrade>(power_up);

    const float exponent = static_cast<float>(bay->pending.size()) + 1.0f;
    const float factor = static_cast<float>(
        std::pow(static_cast<double>(slowdown_per_pending), static_cast<double>(exponent)));
    bay->speed = bay->base_speed * factor;
    bay->pending.push_back(template_from_entity(world, power_up));
    play_sound(upgrade->pickup_sound);
    world.kill_list.push_back(power_up);
    world.insert(collector, std::move(*bay));
}

void hit(World& world, Entity victim, Entity damager) {
    const std::int32_t victim_team = world.has<Team>(victim) ? world.peek<Team>(victim)->team
                                                             : victim_without_team;
    const std::int32_t damager_team = world.has<Team>(damager) ? world.peek<Team>(damager)->team
                                                               : damager_without_team;
    if (victim_team == damager_team) return;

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
