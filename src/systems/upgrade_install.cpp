#include "systems/upgrade_install.h"

#include <memory>
#include <optional>

#include "systems/rates.h"

namespace {

constexpr std::int32_t frames_per_install = 120;

// A new shared projectile template with its damage scaled. The old template
// is shared with projectiles already spawned from it and must stay as it is.
// A projectile without Damage has nothing to scale and is kept.
std::shared_ptr<const EntityTemplate> scaled_projectile(
    const std::shared_ptr<const EntityTemplate>& projectile, float damage_factor) {
    if (!projectile || !projectile->holds<Damage>()) return projectile;
    EntityTemplate copy = *projectile;
    const float d = copy.slot<Damage>()->amount * damage_factor;
    copy.slot<Damage>() = Damage{d};
    return std::make_shared<const EntityTemplate>(std::move(copy));
}

// Applies one upgrade to the ship. Content always provides the Upgrade, the
// Weapon and the Shield; whatever is missing is left out of the installation
// rather than invented.
void install(World& world, Entity ship, const EntityTemplate& snapshot) {
    const std::optional<Upgrade>& upgrade = snapshot.slot<Upgrade>();
    if (!upgrade) return;
    std::optional<Weapon> weapon = world.get<Weapon>(ship);
    std::optional<Shield> shield = world.get<Shield>(ship);
    if (weapon) weapon->interval = weapon->interval * upgrade->reload_factor;
    if (shield) {
        shield->regen = shield->regen * upgrade->shield_regen_factor;
        shield->max = shield->max * upgrade->shield_max_factor;
    }
    if (weapon) {
        weapon->count = weapon->count + upgrade->extra_projectiles;
        weapon->projectile = scaled_projectile(weapon->projectile, upgrade->damage_factor);
    }
    if (shield) world.insert(ship, *shield);
    if (weapon) world.insert(ship, std::move(*weapon));
}

}  // namespace

void upgrade_install_system(World& world) {
    world.select<UpgradeBay, HoldingFire>().for_each([&](Entity e) {
        UpgradeBay bay = *world.get<UpgradeBay>(e);
        if (bay.pending.empty()) {
            // Idle: speed is left as the last installation (or pickup) set it.
            bay.progress = 0;
            world.insert(e, std::move(bay));
            return;
        }
        bay.progress = bay.progress + 1;
        if (bay.progress >= frames_per_install) {
            bay.progress = 0;
            play_sound(bay.done_sound);
            const EntityTemplate first = bay.pending.front();
            install(world, e, first);
            bay.pending.erase(bay.pending.begin());
        }
        bay.speed = slowed_speed(bay.base_speed, bay.pending.size());
        world.insert(e, std::move(bay));
    });
}
