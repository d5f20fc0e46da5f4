#include "systems/keyboard_control.h"

#include "platform/platform.h"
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
    if (IsKeyDown(KEY_W)) {
        move_body(world, e, [&](Body& b) { b.y = at_least(b.y - step, top_margin); });
    }
    if (IsKeyDown(KEY_S)) {
        const float bottom = static_cast<float>(GetScreenHeight()) - bottom_margin;
        move_body(world, e, [&](Body& b) { b.y = at_most(b.y + step, bottom); });
    }
    if (IsKeyDown(KEY_D)) {
        const float right = static_cast<float>(GetScreenWidth()) - right_margin;
        move_body(world, e, [&](Body& b) { b.x = at_most(b.x + step, right); });
    }
    if (IsKeyDown(KEY_A)) {
        move_body(world, e, [&](Body& b) { b.x = at_least(b.x - step, left_margin); });
    }
}

void trigger(World& world, Entity e) {
    if (IsKeyPressed(KEY_SPACE)) {
        world.insert(e, Firing{});
        world.remove<HoldingFire>(e);
    }
    if (IsKeyReleased(KEY_SPACE)) {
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
