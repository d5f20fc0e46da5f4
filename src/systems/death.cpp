#include "systems/death.h"

#include <cstdint>
#include <limits>

#include "assets/asset_cache.h"

namespace {

// The dying entity's position; an entity without a Body dies at the origin.
Vec2 position_of(const World& world, Entity e) {
    const Body* body = world.peek<Body>(e);
    return body ? Vec2{body->x, body->y} : Vec2{};
}

void die(World& world, Entity e) {
    if (const DeathEffect* effect = world.peek<DeathEffect>(e)) {
        // A copy: the spawns may grow the DeathEffect storage and move the original.
        const DeathEffect kept = *effect;
        trigger_death_effect(kept, world, position_of(world, e));
    }
    world.kill_list.push_back(e);
}

}  // namespace

void countdown_system(World& world) {
    world.select<Countdown>().for_each([&](Entity e) {
        Countdown& countdown = *world.edit<Countdown>(e);
        if (countdown.remaining == 0) {
            die(world, e);  // may grow the storages: countdown is not used after it
            return;
        }
        // A negative countdown never expires; stop at the bottom instead of overflowing.
        if (countdown.remaining != std::numeric_limits<std::int32_t>::min()) --countdown.remaining;
    });
    removal_step(world);
}

void death_system(World& world) {
    const ComponentStorage<Shield>& shields = world.storage<Shield>();
    world.select<Shield>().for_each([&](Entity e) {
        if (shields.held(e).current < 0.0f) die(world, e);
    });
    removal_step(world);
}

void trigger_death_effect(const DeathEffect& effect, World& world, Vec2 position) {
    play_sound(effect.sound);
    if (effect.spawns) spawn_group_at(*effect.spawns, world, position);
}
