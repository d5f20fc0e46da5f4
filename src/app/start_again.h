#pragma once
// Starting the level again in the same window, with the same settings: the
// session's recording ends with its end line, and the game, its input's
// edges and its pause start afresh, recorded anew from update 0.

#include <functional>

#include "app/game_session.h"
#include "game/game_state.h"
#include "replay/recorder.h"

/// Ends the session's recording (with its end line), then starts the level
/// again from `started`, the state start-up left before the first update:
/// no key held before, not paused, no past to rewind to, recorded by what
/// `next_recording` returns (called once the old recording has ended). One INFO line says
/// after how many updates. Not for a replay.
void start_again(GameSession& session, const GameState& started,
                 const std::function<Recorder()>& next_recording);
