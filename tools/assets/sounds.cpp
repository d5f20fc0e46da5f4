#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth.h"
#include "wav_file.h"

namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

// Frequency gliding exponentially from `from` to `to` Hz over `length` seconds.
float glide(float from, float to, float t, float length) {
    return from * std::pow(to / from, std::min(t / length, 1.0f));
}

std::vector<std::int16_t> make_silence() { return finish(silence(0.1f), 0.0f); }

std::vector<std::int16_t> make_laser() {
    // A bright, falling zap: a softly squared tone sweeping down.
    Signal signal = silence(0.15f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = time_of(i);
        phase += two_pi * glide(1900.0f, 260.0f, t, 0.15f) / static_cast<float>(sample_rate);
        const float tone = std::tanh(2.5f * std::sin(phase)) + 0.35f * std::sin(2.0f * phase);
        signal[i] = tone * std::exp(-t * 14.0f);
    }
    return finish(signal, 0.7f, 0.002f, 0.01f);
}

// Noise through a closing low-pass with a decaying envelope, over a sinking
// sub-bass thump; `weight` makes it darker, longer and fuller.
Signal explosion(float seconds, float weight, std::uint32_t seed) {
    Signal signal = silence(seconds);
    Noise noise(seed);
    LowPass first, second;
    float phase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = time_of(i);
        const float cutoff = glide(3200.0f / weight, 220.0f / weight, t, seconds);
        const float rumble = second.step(first.step(noise.next(), cutoff), cutoff);
        phase += two_pi * glide(110.0f / weight, 35.0f, t, seconds * 0.6f) / static_cast<float>(sample_rate);
        const float thump = std::sin(phase) * std::exp(-t * 9.0f / weight) * 0.35f * weight;
        signal[i] = rumble * 3.0f * std::exp(-t * 5.5f / weight) + thump;
    }
    return signal;
}

std::vector<std::int16_t> make_explosion_small() { return finish(explosion(0.6f, 1.0f, 1001), 0.8f); }
std::vector<std::int16_t> make_explosion_large() {
    return finish(explosion(0.85f, 1.6f, 1002), 0.89f, 0.003f, 0.02f);
}

std::vector<std::int16_t> make_bomb_launch() {
    // A dull thump: a sinking low tone with a puff of dark noise at its start.
    Signal signal = silence(0.3f);
    Noise noise(2001);
    LowPass puff;
    float phase = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = time_of(i);
        phase += two_pi * glide(170.0f, 48.0f, t, 0.25f) / static_cast<float>(sample_rate);
        const float tone = std::sin(phase) * std::exp(-t * 11.0f);
        const float air = puff.step(noise.next(), 900.0f) * 2.5f * std::exp(-t * 40.0f);
        signal[i] = tone + air;
    }
    return finish(signal, 0.8f, 0.004f, 0.02f);
}

std::vector<std::int16_t> make_bomb_explode() {
    // A burst that crackles: a darker body plus sparse, sharp snaps that thin
    // out as it dies away.
    const float seconds = 0.8f;
    Signal signal = silence(seconds);
    Noise noise(3001);
    Noise crackle(3002);
    LowPass body;
    float snap = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = time_of(i);
        const float rumble =
            body.step(noise.next(), glide(2000.0f, 300.0f, t, seconds)) * 2.5f * std::exp(-t * 6.0f);
        if (crackle.unit() < 0.0025f * std::exp(-t * 3.0f))
            snap = (0.4f + 0.6f * crackle.unit()) * std::exp(-t * 2.0f);
        const float pop = snap * crackle.next();
        snap *= 0.93f;
        signal[i] = rumble + pop;
    }
    return finish(signal, 0.8f, 0.002f, 0.02f);
}

// A bell-like note: a sine with a fainter octave, struck at `start`.
void strike(Signal& signal, float start, float frequency, float decay, float level) {
    for (std::size_t i = static_cast<std::size_t>(start * static_cast<float>(sample_rate)); i < signal.size();
         ++i) {
        const float t = time_of(i) - start;
        const float attack = std::min(t / 0.003f, 1.0f);
        const float partials = std::sin(two_pi * frequency * t) +
                               0.3f * std::sin(two_pi * 2.0f * frequency * t) +
                               0.12f * std::sin(two_pi * 3.0f * frequency * t) * std::exp(-t * 20.0f);
        signal[i] += level * attack * partials * std::exp(-t * decay);
    }
}

std::vector<std::int16_t> make_item_pickup() {
    // A quick rising arpeggio (A major, climbing to the octave).
    Signal signal = silence(0.35f);
    const float notes[] = {880.0f, 1108.73f, 1318.51f, 1760.0f};
    for (int n = 0; n < 4; ++n) strike(signal, 0.05f * static_cast<float>(n), notes[n], 18.0f, 1.0f);
    return finish(signal, 0.7f, 0.002f, 0.03f);
}

std::vector<std::int16_t> make_upgrade_finished() {
    // Two ringing strokes a fourth apart, then a gentle chord: done.
    Signal signal = silence(0.7f);
    strike(signal, 0.0f, 783.99f, 9.0f, 1.0f);
    strike(signal, 0.12f, 1046.5f, 7.0f, 1.0f);
    strike(signal, 0.12f, 1318.51f, 7.0f, 0.5f);
    strike(signal, 0.12f, 1567.98f, 7.0f, 0.35f);
    return finish(signal, 0.7f, 0.002f, 0.05f);
}

}  // namespace

const std::vector<SoundFile>& all_sounds() {
    static const std::vector<SoundFile> sounds{
        {"silence.wav", make_silence},
        {"scilence.wav", make_silence},
        {"upgrade-finished.wav", make_upgrade_finished},
        {"laser001.wav", make_laser},
        {"item-pickup.wav", make_item_pickup},
        {"explosion001.wav", make_explosion_small},
        {"explosion002.wav", make_explosion_large},
        {"bomb-explode.wav", make_bomb_explode},
        {"bomb-launch.wav", make_bomb_launch},
    };
    return sounds;
}
