#pragma once
// The sine weaving rule, and a memo of its steps for the motion system.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/compiler.h"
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

/// A memo around wave_step, one per axis in the GameState, which lives and
/// dies with the run and is copied with it. Late in the level thousands
/// of shots from one volley weave with the same frequency, amplitude and
/// frame, so steps go through a fixed-size table shared by all waves, where
/// a clash simply replaces the entry: a shot finds its step there and reads
/// nothing else. A step the table lacks takes two samples; each wave keeps
/// its last sample (by entity number, below a bound), so a wave that misses
/// every update, as a ship weaving at a frequency of its own does, takes one
/// new sample per update. Entries are keyed by the bits of their inputs, so
/// NaNs and signed zeros keep their own results, and a kept entry is right
/// whenever it is found.
class WaveSamples {
public:
    /// The same as wave_step(frequency, amplitude, n) for entity e's wave.
    KESTRIX_ALWAYS_INLINE float step(Entity e, float frequency, float amplitude, std::int32_t n) {
        const std::uint64_t key = key_of(frequency, amplitude);
        Kept& shared = steps_[slot_of(key, n)];
        if (shared.wave_key == key && shared.n == n) [[likely]]
            return shared.value;
        return take_step(shared, static_cast<std::size_t>(e), key, frequency, amplitude, n);
    }

    /// Makes room for the last samples of entity numbers below `count`.
    void reserve(std::size_t count) { by_entity_.reserve(std::min(count, max_kept_entities)); }

    /// Entity numbers from this one on keep no last sample of their own.
    static constexpr std::size_t max_kept_entities = std::size_t{1} << 20;

private:
    // A value worked out for a wave's key at frame n: a sample in the
    // per-entity list, a step in the shared table. A fresh entry is a true
    // one either way: wave_sample(0, 0, 0) and wave_step(0, 0, 0) are 0.
    struct Kept {
        std::uint64_t wave_key = 0;
        std::int32_t n = 0;
        float value = 0.0f;
    };

    static constexpr std::size_t table_bits = 12;

    static std::uint64_t key_of(float frequency, float amplitude) {
        return std::uint64_t{std::bit_cast<std::uint32_t>(frequency)} << 32 |
               std::bit_cast<std::uint32_t>(amplitude);
    }
    static std::size_t slot_of(std::uint64_t key, std::int32_t n) {
        const std::uint64_t h =
            (key ^ (std::uint64_t{static_cast<std::uint32_t>(n)} << 17)) * 0x9e3779b97f4a7c15u;
        return static_cast<std::size_t>(h >> (64 - table_bits));
    }

    // The table's misses, nearly all of them ships: out of line, so that the
    // shots' way above stays small enough to inline into the loop.
    KESTRIX_NEVER_INLINE float take_step(Kept& shared, std::size_t i, std::uint64_t key, float frequency,
                                         float amplitude, std::int32_t n);

    std::vector<Kept> by_entity_;
    std::vector<Kept> steps_ = std::vector<Kept>(std::size_t{1} << table_bits);
};
