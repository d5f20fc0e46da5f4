#include "systems/regen_cooldown.h"

#include "systems/rates.h"

void shield_regen_system(World& world) {
    ComponentStorage<Shield>& shields = world.storage<Shield>();
    world.select<Shield>().for_each([&](Entity e) {
        shields.modify(e, [](Shield& shield) {
            const float candidate = shield.current + shield.regen * frame_time;
            // Also pulls a current that lies above max back down to it.
            shield.current = candidate > shield.max ? shield.max : candidate;
        });
    });
}

void cooldown_system(World& world) {
    world.select<Weapon>().for_each([&](Entity e) {
        // Zero or negative means ready; leaving it alone means it cannot underflow.
        // In place: a copy would bump the projectile's and sound's reference
        // counts of a thousand ships every update late in the level.
        world.storage<Weapon>().modify(e, [](Weapon& weapon) {
            if (weapon.cooldown > 0) weapon.cooldown = weapon.cooldown - 1;
        });
    });
}
