#include "systems/regen_cooldown.h"

#include "systems/rates.h"

void shield_regen_system(World& world) {
    world.each<Shield>([](Entity, Shield& shield) {
        const float candidate = shield.current + shield.regen * frame_time;
        // Also pulls a current that lies above max back down to it.
        shield.current = candidate > shield.max ? shield.max : candidate;
    });
}

void cooldown_system(World& world) {
    world.each<Weapon>([](Entity, Weapon& weapon) {
        // Zero or negative means ready; leaving it alone means it cannot underflow.
        if (weapon.cooldown > 0) weapon.cooldown = weapon.cooldown - 1;
    });
}
