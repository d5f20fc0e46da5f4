#include "systems/motion.h"

#include <cstdint>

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

// Bodies and waves are changed where they are stored: every shot weaves, so
// late in the level copying them out and back is much of a pass.
template <class Wave, class Apply>
void wave_system(World& world, WaveSamples& samples, Apply apply) {
    ComponentStorage<Body>& bodies = world.storage<Body>();
    ComponentStorage<Wave>& waves = world.storage<Wave>();
    // Content always pairs a wave with a Body; one without is left alone.
    world.select<Wave, Body>().for_each_run([&](Entity first, Entity end) {
        for (Entity e = first; e < end; ++e) {
            const float delta = advance(e, waves.held(e), samples);
            apply(bodies.held(e), delta);
        }
    });
}

}  // namespace

void vertical_wave_system(World& world) {
    wave_system<VerticalWave>(world, world.vertical_wave_samples,
                              [](Body& b, float delta) { b.y = b.y + delta; });
}

void horizontal_wave_system(World& world) {
    wave_system<HorizontalWave>(world, world.horizontal_wave_samples,
                                [](Body& b, float delta) { b.x = b.x + delta; });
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
        for (Entity e = first; e < end; ++e) {
            Body& body = bodies.held(e);
            body.x = body.x + body.vx * frame_time;
            body.y = body.y + body.vy * frame_time;
        }
    });
}
