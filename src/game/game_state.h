#pragma once
// The whole state of a running game, as one value: copying it copies the
// game. Everything an update reads or changes is in here, and nothing else
// is: settings, pausing and recording live beside it, in the session, and
// what an update gives out (its UpdateOutput) goes to the program that ran
// it.

#include <cstdint>
#include <memory>

#include "input/update_input.h"
#include "storage/entity_template.h"
#include "storage/world.h"
#include "systems/wave_samples.h"

struct GameState {
    World world;                     ///< the entity store
    std::uint64_t frame_number = 0;  ///< the update to come spawns this frame's entry
    /// The level's spawns, made once at start-up and only read after, so
    /// every copy of the state (a replay's snapshots) shares the one list.
    std::shared_ptr<const SpawnSchedule> schedule;
    UpdateInput input;  ///< what the last update read; set by update()
    // The weaving's memos, one per axis, which live and die with the run.
    WaveSamples vertical_wave_samples;
    WaveSamples horizontal_wave_samples;
};
