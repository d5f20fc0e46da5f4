#pragma once
// Running ahead through a replay: its updates run as fast as the machine
// allows, without drawing or sound, a slice of wall-clock time per frame so
// the window stays alive. Seeking in a replay and continuing a recorded
// session both run ahead; a frame that runs ahead shows a progress bar
// instead of the game once the run has taken more than a few frames.

#include <cstdint>

#include "app/game_session.h"

/// Runs the replay's next updates on `session` exactly as game_pass would
/// (recorded when the recorder is on, drawing aside) until its frame number
/// reaches `target` (at most the replay's length) or `budget_ms`
/// milliseconds of wall-clock time have passed, whichever comes first.
/// Their spawning lines are written, their sounds dropped. Returns true once
/// `target` is reached.
bool run_ahead(GameSession& session, std::uint64_t target, double budget_ms);

/// One update of the replay without its drawing, through run_update: a
/// keyframe offered to the replay's store, the replay's sample recorded and
/// run; the spawning line written and the sounds dropped.
void replay_update_undrawn(GameSession& session);

/// Draws a frame showing only a progress bar: `done` of `total` updates, and
/// `label` above it.
void draw_run_ahead_progress(std::uint64_t done, std::uint64_t total, const char* label);
