#include "systems/firing.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/platform.h"

namespace {

constexpr float degrees_to_radians = 0.017453292f;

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

void fire_volley(World& world, Weapon& weapon, Body shooter) {
    if (weapon.sound) play_sound(*weapon.sound);
    const float muzzle_x = shooter.x + weapon.muzzle_factor * weapon.muzzle_offset;
    // Keep our own handle: spawning may grow storages, the template must not move.
    const std::shared_ptr<const EntityTemplate> projectile = weapon.projectile;
    for (const float angle : spread_angles(weapon.spread, weapon.count)) {
        const Entity shot = projectile ? spawn(*projectile, world) : create_entity(world);
        const double radians = static_cast<double>(angle * degrees_to_radians);
        const float vx = static_cast<float>(std::cos(radians)) * weapon.projectile_speed;
        const float vy = static_cast<float>(std::sin(radians)) * weapon.projectile_speed;
        world.insert(shot, Body{muzzle_x, shooter.y, vx, vy});
    }
    weapon.cooldown = truncate_to_updates(weapon.interval);
}

}  // namespace

std::vector<float> spread_angles(float spread, std::int32_t count) {
    std::vector<float> angles;
    if (count <= 0) return angles;
    angles.reserve(static_cast<std::size_t>(count));
    const float step = spread / static_cast<float>(std::int64_t{count} + 1);
    for (std::int32_t i = 0; i < count; ++i) {
        angles.push_back(step * (static_cast<float>(i) + 1.0f) + spread / -2.0f);
    }
    return angles;
}

void firing_system(World& world) {
    world.select<Weapon, Firing, Body>().for_each([&](Entity e) {
        // Most weapons are cooling down: look before copying one, whose
        // shared handles would be counted up and down for nothing.
        if (world.peek<Weapon>(e)->cooldown > 0) return;
        std::optional<Weapon> weapon = world.get<Weapon>(e);
        fire_volley(world, *weapon, *world.get<Body>(e));
        world.insert(e, std::move(*weapon));
    });
}
