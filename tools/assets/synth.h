#pragma once
// Building blocks for the game's sounds: a float signal at the game's sample
// rate, a reproducible noise source and the final step that turns a signal
// into click-free 16-bit samples with headroom.

#include <cstdint>
#include <random>
#include <vector>

/// Samples in [-1, 1] (before `finish`) at `sample_rate`.
using Signal = std::vector<float>;

/// A signal of silence lasting `seconds`.
Signal silence(float seconds);

/// Time in seconds of sample `index`.
float time_of(std::size_t index);

/// White noise in [-1, 1) from a fixed-seed engine: every run produces the
/// same sequence for the same seed, so every build writes the same bytes.
struct Noise {
    explicit Noise(std::uint32_t seed) : engine(seed) {}
    float next();
    /// A uniform value in [0, 1).
    float unit();
    std::mt19937 engine;
};

/// A one-pole low-pass filter; `cutoff` in Hz may change from sample to sample.
struct LowPass {
    float step(float input, float cutoff);
    float state = 0.0f;
};

/// Scales the signal so its largest magnitude is `peak` (below 1, leaving
/// headroom), fades the first `fade_in` and last `fade_out` seconds to zero so
/// neither end clicks, and rounds to 16-bit samples. A silent signal stays
/// silent.
std::vector<std::int16_t> finish(Signal signal, float peak, float fade_in = 0.003f, float fade_out = 0.008f);
