#pragma once
// What one update gives out. The update plays nothing and writes nothing:
// the program that ran it decides what becomes of its output. The live game
// writes the spawning line and plays the sounds; running ahead through a
// replay (a seek, the unshown updates of a fast replay, a session run
// through to be continued) writes the line and drops the sounds; the
// simulator writes the line and, when tracing, names the sounds.

#include <cstdint>
#include <optional>

#include "systems/started_sounds.h"

struct UpdateOutput {
    /// The sounds the rules started, in the order they started them.
    StartedSounds sounds;
    /// The frame whose schedule entry the update spawned, when it spawned one
    /// (an empty entry counts).
    std::optional<std::uint64_t> spawned_frame;
};

/// Writes "Spawning on frame N" and a line feed to standard output, and
/// flushes it, when the update spawned the entry of frame N; nothing
/// otherwise.
void write_spawning_line(const UpdateOutput& output);

/// Plays the started sounds through the platform, in order.
void play_sounds(const UpdateOutput& output);
