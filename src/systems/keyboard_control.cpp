#include "systems/keyboard_control.h"

#include "systems/rates.h"

namespace {

constexpr float top_margin = 40.0f;
constexpr float bottom_margin = 40.0f;
constexpr float left_margin = 50.0f;
constexpr float right_margin = 140.0f;

// Written as comparisons rather than std::max/std::min so that the kept value
// is the same as the game's: the bound wins unless the value is strictly past it.
float at_least(float value, float bound) { return value > bound ? value : bound; }
float at_most(float value, float bound) { return bound > value ? value : bound; }

// Each key re-reads the Body so that its move builds on the previous key's.
template <class Move>
void move_body(World& world, Entity e, Move move) {
    Body body = *world.get<Body>(e);
    move(body);
    world.insert(e, body);
}

void steer(World& world, Entity e, float step) {
    const UpdateInput& input = world.input;
    if (input.down.has(GameKey::w)) {
        move_body(world, e, [&](Body& b) { b.y = at_least(b.y - step, top_margin); });
    }
    if (input.down.has(GameKey::s)) {
        const float bottom = static_cast<float>(input.screen.height) - bottom_margin;
        move_body(world, e, [&](Body& b) { b.y = at_most(b.y + step, bottom); });
    }
    if (input.down.has(GameKey::d)) {
        const float right = static_cast<float>(input.screen.width) - right_margin;
        move_body(world, e, [&](Body& b) { b.x = at_most(b.x + step, right); });
    }
    if (input.down.has(GameKey::a)) {
        move_body(world, e, [&](Body& b) { b.x = at_least(b.x - step, left_margin); });
    }
}

void trigger(World& world, Entity e) {
    if (world.input.pressed.has(GameKey::space)) {
        world.insert(e, Firing{});
        world.remove<HoldingFire>(e);
    }
    if (world.input.released.has(GameKey::space)) {
        world.remove<Firing>(e);
        world.insert(e, HoldingFire{});
    }
}

}  // namespace

void keyboard_control_system(World& world) {
    world.select<PlayerControl, Body, UpgradeBay>().for_each([&](Entity e) {
        const float step = world.peek<UpgradeBay>(e)->speed * frame_time;
        steer(world, e, step);
        trigger(world, e);
    });
}
