#include "systems/upgrade_install.h"

#include <memory>
#include <optional>
#include <utility>

#include "systems/rates.h"

namespace {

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
    if (Shield* shield = world.find<Shield>(ship)) {
        shield->regen = shield->regen * upgrade->shield_regen_factor;
        shield->max = shield->max * upgrade->shield_max_factor;
    }
    if (Weapon* weapon = world.find<Weapon>(ship)) {
        weapon->interval = weapon->interval * upgrade->reload_factor;
        weapon->count = weapon->count + upgrade->extra_projectiles;
        weapon->projectile = scaled_projectile(weapon->projectile, upgrade->damage_factor);
    }
}

}  // namespace

void upgrade_install_system(World& world, StartedSounds& sounds) {
    world.each<UpgradeBay, HoldingFire>([&](Entity e, UpgradeBay& bay, const HoldingFire&) {
        if (bay.pending.empty()) {
            // Idle: speed is left as the last installation (or pickup) set it.
            bay.progress = 0;
            return;
        }
        bay.progress = bay.progress + 1;
        if (bay.progress >= frames_per_install) {
            bay.progress = 0;
            note_sound(sounds, bay.done_sound);
            // Installing changes the ship's Weapon and Shield, never its bay.
            install(world, e, bay.pending.front());
            bay.pending.erase(bay.pending.begin());
        }
        bay.speed = slowed_speed(bay.base_speed, bay.pending.size());
    });
}
