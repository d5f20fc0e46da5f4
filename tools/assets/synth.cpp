/*
 * Provides the sample-by-sample building blocks for sounds and the last step that turns a float
 * signal into 16-bit samples. A caller sizes a buffer with `silence`, fills it in order and hands
 * it to `finish`. `Noise` and `LowPass` carry state from one call to the next, so the order of
 * calls shapes the result.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wav_file.h"

Signal silence(float seconds) {
    return Signal(static_cast<std::size_t>(seconds * static_cast<float>(sample_rate)), 0.0f);
}

float time_of(std::size_t index) { return static_cast<float>(index) / static_cast<float>(sample_rate); }

float Noise::unit() {
    // Take the top 24 bits ourselves: the standard distributions are not the
    // same on every library, the engine's output is.
    return static_cast<float>(engine() >> 8) / 16777216.0f;
}

float Noise::next() { return unit() * 2.0f - 1.0f; }

float LowPass::step(float input, float cutoff) {
    // Deriving the step from the sample rate keeps the cutoff in Hz: 900 Hz gives k of about 0.12,
    // so the state closes 12% of its gap to the input.
    const float k =
        1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(sample_rate));
    state += k * (input - state);
    return state;
}

namespace {

// Raised-cosine ramp from 0 to 1 over `length` samples.
float ramp(std::size_t position, std::size_t length) {
    // A zero `length` leaves here, before the division.
    if (position >= length) return 1.0f;
    const float phase = static_cast<float>(position) / static_cast<float>(length);
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * phase);
}

}  // namespace

std::vector<std::int16_t> finish(Signal signal, float peak, float fade_in, float fade_out) {
    const std::size_t size = signal.size();
    const auto in = static_cast<std::size_t>(fade_in * static_cast<float>(sample_rate));
    const auto out = static_cast<std::size_t>(fade_out * static_cast<float>(sample_rate));
    // Fading comes before the peak is measured, so the fades cannot lower the final peak.
    for (std::size_t i = 0; i < size; ++i) signal[i] *= ramp(i, in) * ramp(size - 1 - i, out);

    float largest = 0.0f;
    for (const float value : signal) largest = std::max(largest, std::abs(value));
    const float gain = largest > 0.0f ? peak / largest : 0.0f;

    std::vector<std::int16_t> samples(size);
    for (std::size_t i = 0; i < size; ++i)
        samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(signal[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return samples;
}
