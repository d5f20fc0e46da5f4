#pragma once
// One pass of a replay in the window: the player's keys steer it (pause,
// steps, speed, seeks), a seek runs ahead from the nearest keyframe without
// drawing or sound, and the bar is drawn over the game until it hides.

#include "app/game_session.h"

/// game_pass for a session that plays a replay. Each update the replay runs
/// is exactly the simulator's, whatever the keys, so the state at any point
/// is the state kestrix-sim reaches at that update.
void replay_pass(GameSession& session, const InputSample& live, const PauseControls& controls,
                 const ReplayControls& keys);

/// Starts a seek to `target` (at most the replay's end): from the nearest
/// keyframe at or before it when that is nearer than where the replay
/// stands, and by running ahead over the next passes.
void start_seek(GameSession& session, std::uint64_t target);
