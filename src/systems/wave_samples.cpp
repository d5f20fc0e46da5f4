/*
 * Works out a wave's sample at a frame and, when the shared table misses, its step, taking the
 * earlier sample from the entity's own entry where that holds frame n - 1.
 */
#include "systems/wave_samples.h"

#include "systems/narrow_sine.h"

float wave_sample(float frequency, float amplitude, std::int32_t n) {
    const float argument = ((3.14f * frequency) * static_cast<float>(n)) / 60.0f;
    return amplitude * narrow_sine(argument);
}

float WaveSamples::take_step(Kept& shared, std::size_t i, std::uint64_t key, float frequency, float amplitude,
                             std::int32_t n) {
    const float current = wave_sample(frequency, amplitude, n);
    float previous = 0.0f;
    if (i < max_kept_entities) {
        if (i >= by_entity_.size()) by_entity_.resize(i + 1);
        Kept& own = by_entity_[i];
        previous =
            own.wave_key == key && own.n == n - 1 ? own.value : wave_sample(frequency, amplitude, n - 1);
        // Overwritten only after previous is read from it; the next frame finds current here.
        own = Kept{key, n, current};
    } else {
        previous = wave_sample(frequency, amplitude, n - 1);
    }
    shared = Kept{key, n, current - previous};
    return shared.value;
}
