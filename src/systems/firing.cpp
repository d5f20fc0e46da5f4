#include "systems/firing.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "common/spread.h"

namespace {

// Truncates toward zero like a cast, but stays defined for NaN and for
// values beyond the int32 range (an upgraded interval is still a float).
std::int32_t truncate_to_updates(float interval) {
    if (std::isnan(interval)) return 0;
    constexpr float lowest = -2147483648.0f;  // exactly representable
    constexpr float beyond = 2147483648.0f;   // first float above INT32_MAX
    if (interval <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (interval >= beyond) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(interval);
}

// Spawns one volley of `weapon` from `shooter`.
void fire_volley(World& world, const Weapon& weapon, Body shooter, StartedSounds& sounds) {
    if (weapon.sound) note_sound(sounds, *weapon.sound);
    const float muzzle_x = shooter.x + weapon.muzzle_factor * weapon.muzzle_offset;
    const std::shared_ptr<const EntityTemplate>& projectile = weapon.projectile;
    for (const float angle : spread_angles(weapon.spread, weapon.count)) {
        const Entity shot = projectile ? spawn(*projectile, world) : create_entity(world);
        const double radians = static_cast<double>(angle * degrees_to_radians);
        const float vx = static_cast<float>(std::cos(radians)) * weapon.projectile_speed;
        const float vy = static_cast<float>(std::sin(radians)) * weapon.projectile_speed;
        world.insert(shot, Body{muzzle_x, shooter.y, vx, vy});
    }
}

}  // namespace

void firing_system(World& world, StartedSounds& sounds) {
    // A volley may spawn armed shooters of its own, so the ready ones are
    // found first and fire after the walk: what they spawn fires in a later
    // update at the earliest.
    std::vector<Entity> ready;
    world.each<Weapon, Firing, Body>([&](Entity e, const Weapon& weapon, const Firing&, const Body&) {
        if (weapon.cooldown <= 0) ready.push_back(e);
    });
    for (const Entity e : ready) {
        const Weapon weapon = *world.find<Weapon>(e);  // the volley may insert Weapons
        fire_volley(world, weapon, *world.find<Body>(e), sounds);
        world.find<Weapon>(e)->cooldown = truncate_to_updates(weapon.interval);
    }
}
