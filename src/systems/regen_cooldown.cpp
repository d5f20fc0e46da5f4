#include "systems/regen_cooldown.h"

#include "systems/rates.h"

// Both loops change values only, never which entities hold them, so they
// walk the storage's own membership rather than a copy of it.

void shield_regen_system(World& world) {
    ComponentStorage<Shield>& shields = world.storage<Shield>();
    shields.membership().for_each([&](Entity e) {
        Shield& shield = shields.held(e);
        const float candidate = shield.current + shield.regen * frame_time;
        // Also pulls a current that lies above max back down to it.
        shield.current = candidate > shield.max ? shield.max : candidate;
    });
}

void cooldown_system(World& world) {
    ComponentStorage<Weapon>& weapons = world.storage<Weapon>();
    weapons.membership().for_each([&](Entity e) {
        // Zero or negative means ready; leaving it alone means it cannot underflow.
        Weapon& weapon = weapons.held(e);
        if (weapon.cooldown > 0) weapon.cooldown = weapon.cooldown - 1;
    });
}
