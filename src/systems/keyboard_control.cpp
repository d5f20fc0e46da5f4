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

// The keys move the Body one after another, each from where the previous left it.
void steer(Body& body, const UpdateInput& input, float step) {
    if (input.down.has(GameKey::w)) body.y = at_least(body.y - step, top_margin);
    if (input.down.has(GameKey::s)) {
        body.y = at_most(body.y + step, static_cast<float>(input.screen.height) - bottom_margin);
    }
    if (input.down.has(GameKey::d)) {
        body.x = at_most(body.x + step, static_cast<float>(input.screen.width) - right_margin);
    }
    if (input.down.has(GameKey::a)) body.x = at_least(body.x - step, left_margin);
}

void trigger(World& world, const UpdateInput& input, Entity e) {
    if (input.pressed.has(GameKey::space)) {
        world.insert(e, Firing{});
        world.remove<HoldingFire>(e);
    }
    if (input.released.has(GameKey::space)) {
        world.remove<Firing>(e);
        world.insert(e, HoldingFire{});
    }
}

}  // namespace

void keyboard_control_system(World& world, const UpdateInput& input) {
    world.each<PlayerControl, Body, UpgradeBay>(
        [&](Entity e, const PlayerControl&, Body& body, const UpgradeBay& bay) {
            steer(body, input, bay.speed * frame_time);
            trigger(world, input, e);
        });
}
