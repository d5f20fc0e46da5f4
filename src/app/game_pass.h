#pragma once
// One pass of the game's frame loop, in the window or the page: the player's
// game, or a replay's pass (app/replay_pass.h).

#include "app/game_session.h"
#include "input/pause.h"
#include "input/replay_controls.h"

/// One pass of the game's loop. `live` is what the player holds now (unused
/// in a replay); `controls` what may pause or resume; `steering` the keys
/// that steer a replay (replay_pass; unused in a game). When the game runs,
/// the update's sample (the live one, or the replay's, whose screen size the
/// window is then given) is recorded, the update runs, its spawning line is
/// written and its sounds played, and the frame is drawn; when paused, or
/// when the replay has ended, no update runs, nothing is recorded and the
/// frame is drawn again under a label.
void game_pass(GameSession& session, const InputSample& live, const PauseControls& controls,
               const ReplayControls& steering = {});
