#include "systems/motion.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "systems/rates.h"

namespace {

// Sine of a single-precision argument taken in double precision and narrowed
// back, so results match the game's reference arithmetic bit for bit.
float narrow_sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

// The wave's offset at its own frame n. 3.14 rather than pi is deliberate:
// the weaving of every enemy is tuned to it.
float wave_sample(float frequency, float amplitude, std::int32_t n) {
    return amplitude * narrow_sin(((3.14f * frequency) * static_cast<float>(n)) / 60.0f);
}

// A sample together with the inputs it was taken for, keyed by their bits so
// that even NaNs and signed zeros keep their own results. A sample is a pure
// function of its inputs, so a kept one is right wherever and whenever it is
// found: caches of them need no emptying between runs or worlds.
struct KeptSample {
    std::uint64_t wave_key = 0;
    std::int32_t n = 0;
    float value = wave_sample(0.0f, 0.0f, 0);  // so that a fresh entry is a true one

    static std::uint64_t key_of(float frequency, float amplitude) {
        return std::uint64_t{std::bit_cast<std::uint32_t>(frequency)} << 32 |
               std::bit_cast<std::uint32_t>(amplitude);
    }
};

// Each update a wave needs its sample at the frame before, which it took as
// its current sample in the update before; and late in the level thousands of
// shots from one volley weave with the same frequency, amplitude and frame.
// So each wave keeps its last sample (by entity number), and current samples
// go through a table shared by all waves, where a clash simply replaces the
// entry. Ships weave with frequencies of their own and miss the table; they
// then take one sine an update instead of two.
class SampleCache {
public:
    float advance(Entity e, float frequency, float amplitude, std::int32_t n) {
        const std::uint64_t key = KeptSample::key_of(frequency, amplitude);
        const auto i = static_cast<std::size_t>(e);
        if (i >= by_entity_.size()) by_entity_.resize(i + 1);
        KeptSample& own = by_entity_[i];
        KeptSample& current = table_[slot_of(key, n)];
        // Nearly every shot: both samples kept. Small enough to be inlined
        // into the loop over thousands of them.
        if (own.wave_key == key && own.n == n - 1 && current.wave_key == key && current.n == n) [[likely]] {
            const float delta = current.value - own.value;
            own = current;
            return delta;
        }
        return take_samples(own, key, frequency, amplitude, n);
    }

private:
    static constexpr std::size_t table_bits = 12;

    // The ships' way, each at a frequency of its own: out of line, so that
    // the shots' way above stays small.
    [[gnu::noinline]] float take_samples(KeptSample& own, std::uint64_t key, float frequency, float amplitude,
                                         std::int32_t n) {
        const float previous =
            own.wave_key == key && own.n == n - 1 ? own.value : shared(key, frequency, amplitude, n - 1);
        const float current = shared(key, frequency, amplitude, n);
        own = KeptSample{key, n, current};
        return current - previous;
    }

    float shared(std::uint64_t key, float frequency, float amplitude, std::int32_t n) {
        KeptSample& slot = table_[slot_of(key, n)];
        if (slot.wave_key != key || slot.n != n)
            slot = KeptSample{key, n, wave_sample(frequency, amplitude, n)};
        return slot.value;
    }

    static std::size_t slot_of(std::uint64_t key, std::int32_t n) {
        const std::uint64_t h =
            (key ^ (std::uint64_t{static_cast<std::uint32_t>(n)} << 17)) * 0x9e3779b97f4a7c15u;
        return static_cast<std::size_t>(h >> (64 - table_bits));
    }

    std::vector<KeptSample> by_entity_;
    std::vector<KeptSample> table_ = std::vector<KeptSample>(std::size_t{1} << table_bits);
};

// Advances the wave by one frame and returns how far the position moves.
template <class Wave>
float advance(Entity e, Wave& wave, SampleCache& cache) {
    const float delta = cache.advance(e, wave.frequency, wave.amplitude, wave.frame);
    wave.frame = wave.frame + 1;
    return delta;
}

// Bodies and waves are changed where they are stored: every shot weaves, so
// late in the level copying them out and back is much of a pass.
template <class Wave, class Apply>
void wave_system(World& world, Apply apply) {
    static SampleCache cache;
    ComponentStorage<Body>& bodies = world.storage<Body>();
    ComponentStorage<Wave>& waves = world.storage<Wave>();
    // Content always pairs a wave with a Body; one without is left alone.
    world.select<Wave, Body>().for_each([&](Entity e) {
        float delta = 0.0f;
        waves.modify(e, [&](Wave& wave) { delta = advance(e, wave, cache); });
        bodies.modify(e, [&](Body& body) { apply(body, delta); });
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
    ComponentStorage<Body>& bodies = world.storage<Body>();
    world.select<Body>().for_each([&](Entity e) {
        bodies.modify(e, [](Body& body) {
            body.x = body.x + body.vx * frame_time;
            body.y = body.y + body.vy * frame_time;
        });
    });
}
