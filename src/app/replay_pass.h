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

/// Starts a seek to `target` (at most the replay's end), made over the next
/// passes: from the nearest keyframe at or before it when that is nearer
/// than where the replay stands, running ahead from there; or, while the
/// worker is on its way there and further on than the replay, by waiting for
/// the worker's keyframe of the target.
void start_seek(GameSession& session, std::uint64_t target);

/// Starts the worker that makes the replay's keyframes (app/replay_keyframes.h)
/// from the session's state and the replay's player as they stand (the
/// worker runs copies of both): as the replay opens, once the game has
/// started up. Nothing for a replay that is
/// never sought in, or where the build has no threads.
void start_replay_worker(GameSession& session);
