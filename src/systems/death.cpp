#include "systems/death.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The dying entity's position; an entity without a Body dies at the origin.
Vec2 position_of(const World& world, Entity e) {
    const Body* body = world.find<Body>(e);
    return body ? Vec2{body->x, body->y} : Vec2{};
}

void die(World& world, Entity e, StartedSounds& sounds) {
    if (const DeathEffect* effect = world.find<DeathEffect>(e)) {
        const DeathEffect kept = *effect;  // the spawns may insert DeathEffects
        trigger_death_effect(kept, world, position_of(world, e), sounds);
    }
    world.kill_list.push_back(e);
}

// The dying, in increasing order: their effects spawn after the walk that
// found them, so what they spawn is first looked at in the next update.
void die_in_order(World& world, const std::vector<Entity>& dying, StartedSounds& sounds) {
    for (const Entity e : dying) die(world, e, sounds);
}

}  // namespace

void countdown_system(World& world, StartedSounds& sounds) {
    std::vector<Entity> expired;
    world.each<Countdown>([&](Entity e, Countdown& countdown) {
        if (countdown.remaining == 0) {
            expired.push_back(e);
            return;
        }
        // A negative countdown never expires; stop at the bottom instead of overflowing.
        if (countdown.remaining != std::numeric_limits<std::int32_t>::min()) --countdown.remaining;
    });
    die_in_order(world, expired, sounds);
    removal_step(world);
}

void death_system(World& world, StartedSounds& sounds) {
    std::vector<Entity> dying;
    world.each<Shield>([&](Entity e, const Shield& shield) {
        if (shield.current < 0.0f) dying.push_back(e);
    });
    die_in_order(world, dying, sounds);
    removal_step(world);
}

void trigger_death_effect(const DeathEffect& effect, World& world, Vec2 position, StartedSounds& sounds) {
    note_sound(sounds, effect.sound);
    if (effect.spawns) spawn_group_at(*effect.spawns, world, position);
}
