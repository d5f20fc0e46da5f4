#include "level_gen/level.h"

#include "level_gen/enemy_prefabs.h"
#include "level_gen/player_prefab.h"
#include "level_gen/power_up_prefabs.h"
#include "level_gen/rng.h"

namespace {

constexpr int wave_count = 999;
constexpr float frames_per_wave = 240.0f;

// Entry x beyond the right edge of the 1300-pixel window, then y in [low, high).
struct Entry {
    float x;
    float y;
};
Entry entry(Isaac64& rng, float low, float high) {
    const float x = uniform(rng, 1400.0f, 1500.0f);
    const float y = uniform(rng, low, high);
    return {x, y};
}

// Wave i (from 1). First-kind ships come only early: k = trunc(t / 10 / i)
// with t below 30 is 0 from the third wave on.
SpawnGroup wave(int i, Isaac64& rng) {
    SpawnGroup group;
    const float t = uniform(rng, 0.0f, 30.0f);
    const int first_kind = static_cast<int>((t / 10.0f) / static_cast<float>(i));
    for (int n = 0; n < first_kind; ++n) {
        const Entry e = entry(rng, 0.0f, 700.0f);
        group.push(enemy1_prefab(e.x, e.y, rng));
    }
    Entry e = entry(rng, 0.0f, 700.0f);
    group.push(enemy2_prefab(e.x, e.y, rng));
    e = entry(rng, 300.0f, 400.0f);
    group.push(enemy3_prefab(e.x, e.y, rng));
    for (int n = 0; n < 2; ++n) {
        e = entry(rng, 100.0f, 600.0f);
        group.push(enemy4_prefab(e.x, e.y, rng));
    }
    e = entry(rng, 100.0f, 600.0f);
    group.push(enemy5_prefab(e.x, e.y, rng));
    const float y = uniform(rng, 0.0f, 700.0f);
    group.push(random_power_up(1400.0f, y, rng));
    return group;
}

// An entry of one group. (A braced list would copy the group's templates.)
std::vector<SpawnGroup> one_group(SpawnGroup group) {
    std::vector<SpawnGroup> groups;
    groups.push_back(std::move(group));
    return groups;
}

// Wave 1 at frame 1, then one every 240 frames; exact in single precision.
std::uint64_t wave_frame(int i) {
    return static_cast<std::uint64_t>(static_cast<float>(i - 1) * frames_per_wave) + 1;
}

}  // namespace

SpawnSchedule generate_level() {
    SpawnSchedule schedule;
    Isaac64 rng = isaac64_unseeded();

    SpawnGroup start;
    start.push(player_prefab());
    schedule.insert(0, one_group(std::move(start)));

    for (int i = 1; i <= wave_count; ++i) schedule.insert(wave_frame(i), one_group(wave(i, rng)));
    return schedule;
}
