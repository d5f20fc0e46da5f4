#include "systems/wave_samples.h"

#include "systems/narrow_sine.h"

float wave_sample(float frequency, float amplitude, std::int32_t n) {
    const float argument = ((3.14f * frequency) * static_cast<float>(n)) / 60.0f;
    return amplitude * narrow_sine(argument);
}

float WaveSamples::take_samples(Kept& own, std::uint64_t key, float frequency, float amplitude,
                                std::int32_t n) {
    const float previous =
        own.wave_key == key && own.n == n - 1 ? own.value : shared(key, frequency, amplitude, n - 1);
    const float current = shared(key, frequency, amplitude, n);
    own = Kept{key, n, current};
    return current - previous;
}

float WaveSamples::step_new(std::size_t i, std::uint64_t key, float frequency, float amplitude,
                            std::int32_t n) {
    if (i >= max_kept_entities) return wave_step(frequency, amplitude, n);
    by_entity_.resize(i + 1);
    return take_samples(by_entity_[i], key, frequency, amplitude, n);
}

float WaveSamples::shared(std::uint64_t key, float frequency, float amplitude, std::int32_t n) {
    Kept& slot = table_[slot_of(key, n)];
    if (slot.wave_key != key || slot.n != n) slot = Kept{key, n, wave_sample(frequency, amplitude, n)};
    return slot.value;
}
