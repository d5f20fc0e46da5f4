#include "systems/motion.h"

#include <cmath>
#include <optional>

namespace {

constexpr float frame_time = 0.016666668f;

// Sine of a single-precision argument taken in double precision and narrowed
// back, so results match the game's reference arithmetic bit for bit.
float narrow_sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

// The wave's offset at its own frame n. 3.14 rather than pi is deliberate:
// the weaving of every enemy is tuned to it.
float wave_sample(float frequency, float amplitude, std::int32_t n) {
    return amplitude * narrow_sin(((3.14f * frequency) * static_cast<float>(n)) / 60.0f);
}

// Advances the wave by one frame and returns how far the position moves.
template <class Wave>
float advance(Wave& wave) {
    const float previous = wave_sample(wave.frequency, wave.amplitude, wave.frame - 1);
    const float current = wave_sample(wave.frequency, wave.amplitude, wave.frame);
    wave.frame = wave.frame + 1;
    return current - previous;
}

template <class Wave, class Apply>
void wave_system(World& world, Apply apply) {
    world.select<Wave>().for_each([&](Entity e) {
        std::optional<Body> body = world.get<Body>(e);
        if (!body) return;  // content always pairs a wave with a Body; never dereference nothing
        Wave wave = *world.get<Wave>(e);
        apply(*body, advance(wave));
        world.insert(e, *body);
        world.insert(e, wave);
    });
}

}  // namespace

void vertical_wave_system(World& world) {
    wave_system<VerticalWave>(world, [](Body& b, float delta) { b.y = b.y + delta; });
}

void horizontal_wave_system(World& world) {
    wave_system<HorizontalWave>(world, [](Body& b, float delta) { b.x = b.x + delta; });
}

void stop_at_x_system(World& world) {
    world.select<StopAtX>().for_each([&](Entity e) {
        const float t = world.peek<StopAtX>(e)->x;
        std::optional<Body> body = world.get<Body>(e);
        if (!body) return;  // content always pairs StopAtX with a Body
        // Only a line strictly to the left keeps the entity going; a NaN on
        // either side counts as having arrived.
        if (t < body->x) return;
        body->vx = 0.0f;
        world.insert(e, *body);
        world.remove<StopAtX>(e);
    });
}

void motion_system(World& world) {
    world.select<Body>().for_each([&](Entity e) {
        Body body = *world.get<Body>(e);
        body.x = body.x + body.vx * frame_time;
        body.y = body.y + body.vy * frame_time;
        world.insert(e, body);
    });
}
