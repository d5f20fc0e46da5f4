#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "platform/headless.h"
#include "systems/collision.h"

namespace {

Entity add_circle(World& world, float x, float y, float vx, float radius, std::int32_t team) {
    const Entity e = create_entity(world);
    world.insert(e, Body{x, y, vx, 0.0f});
    world.insert(e, CollisionRadius{radius});
    world.insert(e, Team{team});
    return e;
}

// A late-level screen: a wall of stopped ships near x 900-1000, their shots
// crowding the muzzles and streaming left across the screen, bomb fragments,
// and the player's own shots flying right.
World late_level_screen(int participants) {
    std::mt19937 rng(2024);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    World world;
    const Entity player = add_circle(world, 100.0f, 375.0f, 0.0f, 20.0f, 0);
    world.insert(player, Shield{}.set_current(100.0f));
    const float ship_radii[] = {14.0f, 20.0f, 30.0f};
    // Hundreds of ships at most; everything else is shots and fragments.
    const int ships = std::min(participants / 10, 600);
    for (int i = 0; i < ships; ++i) {
        const Entity e =
            add_circle(world, uniform(880.0f, 1000.0f), uniform(20.0f, 730.0f), 0.0f, ship_radii[i % 3], 1);
        world.insert(e, Shield{}.set_current(30.0f));
    }
    for (int i = ships + 1; i < participants; ++i) {
        const int kind = i % 20;
        if (kind < 4) {  // fresh enemy shots at the muzzles
            const Entity e =
                add_circle(world, uniform(830.0f, 960.0f), uniform(20.0f, 730.0f), -300.0f, 4.0f, 1);
            world.insert(e, Damage{5.0f});
        } else if (kind < 15) {  // enemy shots streaming across the screen
            const Entity e =
                add_circle(world, uniform(-20.0f, 960.0f), uniform(0.0f, 750.0f), -300.0f, 4.0f, 1);
            world.insert(e, Damage{5.0f});
        } else if (kind < 19) {  // bomb fragments
            const Entity e =
                add_circle(world, uniform(300.0f, 900.0f), uniform(0.0f, 750.0f), -150.0f, 4.0f, 1);
            world.insert(e, Damage{3.0f});
        } else {  // the player's shots
            const Entity e =
                add_circle(world, uniform(140.0f, 1320.0f), uniform(300.0f, 450.0f), 500.0f, 4.0f, 0);
            world.insert(e, Damage{10.0f});
        }
    }
    return world;
}

void BM_collision_system(benchmark::State& state) {
    headless::set_screen_size(1300, 750);
    const World screen = late_level_screen(static_cast<int>(state.range(0)));
    std::size_t pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World world = screen;  // contacts consume shots; start every run from the same screen
        StartedSounds sounds;
        state.ResumeTiming();
        collision_system(world, start_screen, sounds);
        benchmark::DoNotOptimize(world.free_entities.data());
        pairs = world.free_entities.size();
    }
    state.counters["removed"] = static_cast<double>(pairs);
}
BENCHMARK(BM_collision_system)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_collision_find_pairs(benchmark::State& state) {
    headless::set_screen_size(1300, 750);
    const World screen = late_level_screen(static_cast<int>(state.range(0)));
    std::size_t pairs = 0;
    for (auto _ : state) {
        const std::vector<ContactPair> found = find_contact_pairs(screen, start_screen);
        pairs = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_collision_find_pairs)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
