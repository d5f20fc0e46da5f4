#pragma once
// The sine weaving rule, and a memo of its samples for the motion system.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/entity.h"

/// The wave's offset at its own frame n: amplitude × sin(3.14 × frequency ×
/// n / 60), the sine taken in double precision of the single-precision
/// argument and narrowed back. 3.14 rather than pi is deliberate: the
/// weaving of every enemy is tuned to it.
float wave_sample(float frequency, float amplitude, std::int32_t n);

/// How far a wave at its frame n moves its body: the sample now minus the
/// sample before.
inline float wave_step(float frequency, float amplitude, std::int32_t n) {
    return wave_sample(frequency, amplitude, n) - wave_sample(frequency, amplitude, n - 1);
}

/// A memo around wave_step, owned by the World. Each update a wave needs its
/// sample at the frame before, which it took as its current sample in the
/// update before; and late in the level thousands of shots from one volley
/// weave with the same frequency, amplitude and frame. So each wave keeps its
/// last sample (by entity number, below a bound), and current samples go
/// through a fixed-size table shared by all waves, where a clash simply
/// replaces the entry. Samples are keyed by the bits of their inputs, so NaNs
/// and signed zeros keep their own results, and a kept sample is right
/// whenever it is found.
class WaveSamples {
public:
    /// The same as wave_step(frequency, amplitude, n) for entity e's wave.
    [[gnu::always_inline]] float step(Entity e, float frequency, float amplitude, std::int32_t n) {
        const std::uint64_t key = Kept::key_of(frequency, amplitude);
        const auto i = static_cast<std::size_t>(e);
        if (i >= by_entity_.size()) [[unlikely]]
            return step_new(i, key, frequency, amplitude, n);
        Kept& own = by_entity_[i];
        Kept& current = table_[slot_of(key, n)];
        // Nearly every shot: both samples kept. Small enough to be inlined
        // into the loop over thousands of them.
        if (own.wave_key == key && own.n == n - 1 && current.wave_key == key && current.n == n) [[likely]] {
            const float delta = current.value - own.value;
            own = current;
            return delta;
        }
        return take_samples(own, key, frequency, amplitude, n);
    }

    /// Entity numbers from this one on keep no last sample of their own.
    static constexpr std::size_t max_kept_entities = std::size_t{1} << 20;

private:
    struct Kept {
        std::uint64_t wave_key = 0;
        std::int32_t n = 0;
        float value = 0.0f;  ///< wave_sample(0, 0, 0): a fresh entry is a true one

        static std::uint64_t key_of(float frequency, float amplitude) {
            return std::uint64_t{std::bit_cast<std::uint32_t>(frequency)} << 32 |
                   std::bit_cast<std::uint32_t>(amplitude);
        }
    };

    static constexpr std::size_t table_bits = 12;

    // The ships' way, each at a frequency of its own: out of line, so that
    // the shots' way above stays small.
    [[gnu::noinline]] float take_samples(Kept& own, std::uint64_t key, float frequency, float amplitude,
                                         std::int32_t n);
    // A wave of an entity number not seen before: out of line too.
    [[gnu::noinline]] float step_new(std::size_t i, std::uint64_t key, float frequency, float amplitude,
                                     std::int32_t n);
    float shared(std::uint64_t key, float frequency, float amplitude, std::int32_t n);

    static std::size_t slot_of(std::uint64_t key, std::int32_t n) {
        const std::uint64_t h =
            (key ^ (std::uint64_t{static_cast<std::uint32_t>(n)} << 17)) * 0x9e3779b97f4a7c15u;
        return static_cast<std::size_t>(h >> (64 - table_bits));
    }

    std::vector<Kept> by_entity_;
    std::vector<Kept> table_ = std::vector<Kept>(std::size_t{1} << table_bits);
};
