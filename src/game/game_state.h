#pragma once
// The whole state of a running game, as one value: copying it copies the
// game. Everything an update reads or changes is in here, and nothing else
// is: settings, pausing and recording live beside it, in the session.

#include <cstdint>
#include <optional>

#include "input/update_input.h"
#include "storage/entity_template.h"
#include "storage/world.h"
#include "systems/wave_samples.h"

struct GameState {
    World world;                     ///< the entity store
    std::uint64_t frame_number = 0;  ///< the update to come spawns this frame's entry
    std::optional<SpawnSchedule> schedule;
    UpdateInput input;  ///< what the last update read; set by update()
    // The weaving's memos, one per axis, which live and die with the run.
    WaveSamples vertical_wave_samples;
    WaveSamples horizontal_wave_samples;
};
