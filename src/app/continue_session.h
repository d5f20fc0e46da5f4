#pragma once
// Continuing a recorded session: the recording is read before the window
// opens, its updates run ahead in the window without drawing or sound (a
// progress bar shows once that takes more than a few frames), and at its
// last update the ship is handed to the player. The session's recorder
// records the old input as it runs ahead and the player's after it, so the
// new recording is one whole session that replays exactly; the old one is
// only read.

#include <string>

#include "app/game_options.h"
#include "app/game_session.h"
#include "app/session_start.h"

/// The label above the progress bar while running ahead.
inline constexpr const char* continuing_label = "CONTINUING THE RECORDED SESSION";

/// Before the window opens, for --continue: reads the named recording, else
/// the newest in the replays folder, into `session` as a replay, and names
/// it in `env` so that pruning spares it. Returns "" or the one-line error
/// that ends the game with status 2: no recording to continue, one that
/// cannot be read or is malformed (as --replay says it), or --record naming
/// the recording being continued, which would be overwritten.
std::string prepare_continue(GameSession& session, const GameOptions& options, SessionEnvironment& env);

/// The end of running ahead: the replay is dropped, so the player's input
/// drives the next update, and the window takes the recorded screen size.
/// Whatever the recorder has is written out.
void hand_over(GameSession& session);

/// Runs the replay ahead one frame at a time, a slice of updates and one
/// drawn frame each, until its last update has run, then hands over.
/// Returns early, still replaying, when the window is closed.
void run_ahead_in_window(GameSession& session);
