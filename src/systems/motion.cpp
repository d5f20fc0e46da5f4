#include "systems/motion.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>
#include <optional>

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

// Late in the level thousands of shots from one volley weave with the same
// frequency, amplitude and frame, so a run takes each distinct sample's sine
// once. The sample is a pure function of its three inputs (keyed by their
// bits, so even NaNs and signed zeros keep their own results); the table
// only saves work. Slots carry the number of the run that filled them, so
// starting a run empties the table without touching it.
class SampleMemo {
public:
    void start_run() {
        if (++run_ != 0) return;
        // After 2^32 runs the numbers come round: forget everything once.
        slots_.assign(size, Slot{});
        run_ = 1;
    }

    float sample(float frequency, float amplitude, std::int32_t n) {
        const std::uint64_t wave_key = std::uint64_t{std::bit_cast<std::uint32_t>(frequency)} << 32 |
                                       std::bit_cast<std::uint32_t>(amplitude);
        std::size_t i = slot_of(wave_key, n);
        for (std::size_t probes = 0; probes < max_probes; ++probes, i = (i + 1) & (size - 1)) {
            Slot& slot = slots_[i];
            if (slot.run != run_) {
                slot = Slot{wave_key, n, run_, wave_sample(frequency, amplitude, n)};
                return slot.value;
            }
            if (slot.wave_key == wave_key && slot.n == n) return slot.value;
        }
        return wave_sample(frequency, amplitude, n);  // crowded: compute without keeping
    }

private:
    static constexpr std::size_t size = 8192;  // a power of two
    static constexpr std::size_t max_probes = 16;

    struct Slot {
        std::uint64_t wave_key = 0;
        std::int32_t n = 0;
        std::uint32_t run = 0;
        float value = 0.0f;
    };

    static std::size_t slot_of(std::uint64_t wave_key, std::int32_t n) {
        std::uint64_t h = wave_key ^ (std::uint64_t{static_cast<std::uint32_t>(n)} * 0x9e3779b97f4a7c15u);
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9u;
        h ^= h >> 32;
        return static_cast<std::size_t>(h) & (size - 1);
    }

    std::vector<Slot> slots_ = std::vector<Slot>(size);
    std::uint32_t run_ = 0;  // slots start at run 0, which no run uses
};

// Advances the wave by one frame and returns how far the position moves.
template <class Wave>
float advance(Wave& wave, SampleMemo& memo) {
    const float previous = memo.sample(wave.frequency, wave.amplitude, wave.frame - 1);
    const float current = memo.sample(wave.frequency, wave.amplitude, wave.frame);
    wave.frame = wave.frame + 1;
    return current - previous;
}

// Bodies and waves are changed where they are stored: every shot weaves, so
// late in the level copying them out and back is much of a pass.
template <class Wave, class Apply>
void wave_system(World& world, Apply apply) {
    static SampleMemo memo;
    memo.start_run();
    ComponentStorage<Body>& bodies = world.storage<Body>();
    ComponentStorage<Wave>& waves = world.storage<Wave>();
    world.select<Wave>().for_each([&](Entity e) {
        if (!bodies.has(e)) return;  // content always pairs a wave with a Body; never dereference nothing
        float delta = 0.0f;
        waves.modify(e, [&](Wave& wave) { delta = advance(wave, memo); });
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
