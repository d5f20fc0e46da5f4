// The per-entity systems and the sprite draw over a late-level population of
// the idle level: a thousand third-kind ships weaving at frequencies of their
// own, and about ten thousand of their shots in volleys that share frequency,
// amplitude and frame, all interleaved in entity order as reused numbers
// leave them.

#include <benchmark/benchmark.h>

#include <random>

#include "platform/headless.h"
#include "render/sprites.h"
#include "systems/collision.h"
#include "systems/cull.h"
#include "systems/motion.h"

namespace {

World late_level_population() {
    std::mt19937 rng(99);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    World world;
    const Sprite ship = Sprite{}.set_texture("enemy3.png");
    const Sprite shot = Sprite{}.set_texture("orange-ball.png");
    for (int i = 0; i < 10800; ++i) {
        const Entity e = create_entity(world);
        if (uniform(0.0f, 1.0f) < 1000.0f / 10800.0f) {
            world.insert(e, ship);
            world.insert(e, Body{uniform(900.0f, 1000.0f), uniform(20.0f, 730.0f), 0.0f, 0.0f});
            world.insert(e, VerticalWave{uniform(0.5f, 3.0f), static_cast<std::int32_t>(uniform(0, 200000)),
                                         uniform(20.0f, 200.0f)});
            world.insert(e, Shield{}.set_current(30.0f));
        } else {
            world.insert(e, shot);
            world.insert(e, Body{uniform(-60.0f, 960.0f), uniform(0.0f, 750.0f), 0.0f, 0.0f});
            // Volleys leave every 60 updates.
            world.insert(e, VerticalWave{3.0f, 60 * static_cast<std::int32_t>(uniform(0, 12)), 20.0f});
            world.insert(e, CullLeft{});
            world.insert(e, Damage{5.0f});
        }
        world.insert(e, CollisionRadius{5.0f});
        world.insert(e, Team{1});
    }
    return world;
}

// The population and what the systems keep beside it from one update to the next.
struct LateLevel {
    World world = late_level_population();
    WaveSamples samples;
    StartedSounds sounds;  // none: nothing here picks up or plays
};

template <auto System>
void BM_late_level(benchmark::State& state) {
    headless::set_screen_size(1300, 750);
    headless::set_draw_recording(false);
    LateLevel level;
    for (auto _ : state) {
        System(level);
        benchmark::DoNotOptimize(level.world);
    }
    headless::set_draw_recording(true);
}

constexpr auto vertical_wave = [](LateLevel& l) { vertical_wave_system(l.world, l.samples); };
constexpr auto motion = [](LateLevel& l) { motion_system(l.world); };
constexpr auto cull = [](LateLevel& l) { cull_system(l.world, start_screen); };
constexpr auto collision = [](LateLevel& l) { collision_system(l.world, start_screen, l.sounds); };
constexpr auto sprites = [](LateLevel& l) { draw_sprites(l.world); };

// Nothing moves sideways, so culling condemns nobody and every run of a
// system sees the same population.
BENCHMARK(BM_late_level<vertical_wave>)->Name("late_level/vertical_wave_system");
BENCHMARK(BM_late_level<motion>)->Name("late_level/motion_system");
BENCHMARK(BM_late_level<cull>)->Name("late_level/cull_system");
BENCHMARK(BM_late_level<collision>)->Name("late_level/collision_system");
BENCHMARK(BM_late_level<sprites>)->Name("late_level/draw_sprites");

}  // namespace
