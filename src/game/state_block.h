#pragma once
// The world and the schedule as text: what kestrix-sim --trace prints, and
// what --final-state writes at the end of a run.

#include <string>

#include "game/game_state.h"

/// The world after a pass:
///   frame <frame_number> next_entity <next_entity> free <free entity count>
///   e <entity> <canonical text of the entity's template>
/// with one `e` line for each entity holding at least one component, in
/// increasing entity order. Every line ends with a line feed.
std::string state_block(const GameState& state);

/// Writes state_block(state) to the file, replacing what it held; only a
/// regular file (or none yet) is written. Returns "" or "cannot write
/// <path>: <why>".
std::string write_state_file(const std::string& path, const GameState& state);

/// Finds out before a run, not after it, whether write_state_file can
/// write `path` (output_problem in common/regular_file.h), leaving the
/// path as it was. Returns "" or "cannot write <path>: <why>".
std::string check_state_file(const std::string& path);

/// The schedule, entries in increasing frame order:
///   entry <frame>
///   group <g>            (g from 0, for each group of the entry)
///   t <i> <canonical text>  (i from 0, for each template of the group)
std::string schedule_text(const SpawnSchedule& schedule);
