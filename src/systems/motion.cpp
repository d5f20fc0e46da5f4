#include "systems/motion.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Bodies and waves are changed where they are stored: every shot weaves, so
// late in the level copying them out and back is much of a pass. A run's
// members are stored one after another, so each run is walked from its
// first member's place.
template <class Wave, class Apply>
void wave_system(World& world, WaveSamples& samples, Apply apply) {
    ComponentStorage<Body>& bodies = world.storage<Body>();
    ComponentStorage<Wave>& waves = world.storage<Wave>();
    // Content always pairs a wave with a Body; one without is left alone.
    world.select<Wave, Body>().for_each_run([&](Entity first, Entity end) {
        Wave* const wave_run = waves.run_from(first);
        Body* const body_run = bodies.run_from(first);
        for (Entity i = 0; i < end - first; ++i) {
            const float delta = advance(first + i, wave_run[i], samples);
            apply(body_run[i], delta);
        }
    });
}

}  // namespace

void vertical_wave_system(World& world, WaveSamples& samples) {
    wave_system<VerticalWave>(world, samples, [](Body& b, float delta) { b.y = b.y + delta; });
}

void horizontal_wave_system(World& world, WaveSamples& samples) {
    wave_system<HorizontalWave>(world, samples, [](Body& b, float delta) { b.x = b.x + delta; });
}

void stop_at_x_system(World& world) {
    world.select<StopAtX>().for_each([&](Entity e) {
        const float t = world.peek<StopAtX>(e)->x;
        Body* body = world.edit<Body>(e);
        if (!body) return;  // content always pairs StopAtX with a Body
        // Only a line strictly to the left keeps the entity going; a NaN on
        // either side counts as having arrived.
        if (t < body->x) return;
        body->vx = 0.0f;
        world.remove<StopAtX>(e);
    });
}

void motion_system(World& world) {
    ComponentStorage<Body>& bodies = world.storage<Body>();
    // Over runs of consecutive bodies, counted through rather than found bit by bit.
    bodies.membership().for_each_run([&](Entity first, Entity end) {
        Body* const run = bodies.run_from(first);
        for (Entity i = 0; i < end - first; ++i) integrate(run[i]);
    });
}
