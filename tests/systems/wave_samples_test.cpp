#include "systems/wave_samples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "float_values.h"

namespace {

struct Wave {
    Entity entity;
    float frequency;
    float amplitude;
    std::int32_t frame;
};

// Steps every wave `updates` times in the given order, as the wave systems
// do, and counts the steps whose bits differ from wave_step's.
int differences_over(WaveSamples& samples, std::vector<Wave> waves, int updates) {
    int differences = 0;
    for (int u = 0; u < updates; ++u) {
        for (Wave& w : waves) {
            const float memo = samples.step(w.entity, w.frequency, w.amplitude, w.frame);
            const float direct = wave_step(w.frequency, w.amplitude, w.frame);
            if (bits_of(memo) != bits_of(direct) && differences++ < 5)
                ADD_FAILURE() << "entity " << w.entity << " frame " << w.frame << ": " << memo
                              << " != " << direct;
            ++w.frame;
        }
    }
    return differences;
}

// Volleys of shots sharing a wave, interleaved with ships weaving at
// frequencies of their own and with one wave at many frames at once: more
// ships, and more frames of that wave, than the shared table has slots, so
// entries clash and replace each other.
TEST(WaveSamples, ShotsAndShipsInterleavedGiveWaveStepsBits) {
    std::vector<Wave> waves;
    for (Entity e = 0; e < 15000; ++e) {
        if (e % 3 == 0) {
            waves.push_back(
                {e, 0.37f + 0.0001f * static_cast<float>(e), 4.0f, static_cast<std::int32_t>(e % 50)});
        } else if (e % 3 == 1) {
            waves.push_back({e, 0.5f, 3.0f, static_cast<std::int32_t>(e)});
        } else {
            const auto volley = static_cast<std::int32_t>(e % 7);
            waves.push_back({e, 1.0f + static_cast<float>(volley), 2.5f, 60 * volley});
        }
    }
    WaveSamples samples;
    EXPECT_EQ(differences_over(samples, waves, 4), 0);
}

// Inputs whose keys or kept samples could be taken for another's: a fresh
// entry's all-zero key, signed zeros, NaN, frames that jump or run back
// (so a kept sample is of the wrong frame), and entity numbers past the
// bound on kept samples.
TEST(WaveSamples, KeysFramesAndEntitiesThatCouldBeMistakenGiveWaveStepsBits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Entity far = static_cast<Entity>(WaveSamples::max_kept_entities) + 5;
    const std::vector<std::vector<Wave>> cases = {
        {{0, 0.0f, 0.0f, 0}, {1, 0.0f, 0.0f, 0}},
        {{0, 0.0f, 1.0f, 0}, {1, -0.0f, 1.0f, 0}, {2, 1.0f, -0.0f, 3}, {3, 1.0f, 0.0f, 3}},
        {{0, nan, 1.0f, 5}, {1, 1.0f, nan, 5}, {2, -nan, 1.0f, 5}},
        {{0, 1.0f, 3.0f, -2}, {1, 1.0f, 3.0f, std::numeric_limits<std::int32_t>::min() + 1}},
        {{far, 2.0f, 3.0f, 10}, {far + 1, 2.0f, 3.0f, 10}, {far + 2, 2.5f, 3.0f, 10}},
    };
    for (const std::vector<Wave>& waves : cases) {
        WaveSamples samples;
        EXPECT_EQ(differences_over(samples, waves, 3), 0);
    }
}

// An entity number taken over by another wave, or the same wave moved to
// another frame, must not reuse the sample kept for what was there before.
TEST(WaveSamples, ANumberReusedOrAFrameMovedTakesFreshSamples) {
    WaveSamples samples;
    EXPECT_EQ(differences_over(samples, {{7, 1.5f, 2.0f, 0}}, 3), 0);
    EXPECT_EQ(differences_over(samples, {{7, 0.5f, 2.0f, 3}}, 3), 0);
    EXPECT_EQ(differences_over(samples, {{7, 0.5f, 2.0f, 50}}, 3), 0);
    EXPECT_EQ(differences_over(samples, {{7, 0.5f, 9.0f, 100}}, 3), 0);
}

}  // namespace
