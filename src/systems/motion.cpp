#include "systems/motion.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/compiler.h"
#include "systems/rates.h"
#include "systems/wave_samples.h"

namespace {

// Advances the wave by one frame and returns how far the position moves.
template <class Wave>
float advance(Entity e, Wave& wave, WaveSamples& samples) {
    const float delta = samples.step(e, wave.frequency, wave.amplitude, wave.frame);
    wave.frame = wave.frame + 1;
    return delta;
}

// x and y side by side, as are vx and vy: one step moves both. Each lane is
// the same single-precision multiply and add as a step of its own, so the
// results are the same bits.
static_assert(offsetof(Body, y) == offsetof(Body, x) + sizeof(float) &&
              offsetof(Body, vy) == offsetof(Body, vx) + sizeof(float));

void integrate(Body& body) {
    FloatPair position;
    FloatPair velocity;
    std::memcpy(&position, &body.x, sizeof position);
    std::memcpy(&velocity, &body.vx, sizeof velocity);
    position = position + velocity * frame_time;
    std::memcpy(&body.x, &position, sizeof position);
}

// Content always pairs a wave with a Body; one without is left alone.
template <class Wave, class Apply>
void wave_system(World& world, WaveSamples& samples, Apply apply) {
    world.each<Wave, Body>([&](Entity e, Wave& wave, Body& body) { apply(body, advance(e, wave, samples)); });
}

}  // namespace

void vertical_wave_system(World& world, WaveSamples& samples) {
    wave_system<VerticalWave>(world, samples, [](Body& b, float delta) { b.y = b.y + delta; });
}

void horizontal_wave_system(World& world, WaveSamples& samples) {
    wave_system<HorizontalWave>(world, samples, [](Body& b, float delta) { b.x = b.x + delta; });
}

void stop_at_x_system(World& world) {
    // Content always pairs StopAtX with a Body; one without is left alone.
    std::vector<Entity> arrived;
    world.each<StopAtX, Body>([&](Entity e, const StopAtX& stop, Body& body) {
        // Only a line strictly to the left keeps the entity going; a NaN on
        // either side counts as having arrived.
        if (stop.x < body.x) return;
        body.vx = 0.0f;
        arrived.push_back(e);
    });
    for (const Entity e : arrived) world.remove<StopAtX>(e);
}

void motion_system(World& world) {
    world.each<Body>([](Entity, Body& body) { integrate(body); });
}
