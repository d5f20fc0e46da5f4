#pragma once
// A session of the game: played from the keyboard and pads and recorded, or
// a recording played again; paused or running. Every program runs the
// session's updates through run_update; the game's frame loop is one
// game_pass (app/game_pass.h) after another.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/keyframe_store.h"
#include "app/live_past.h"
#include "app/replay_keyframes.h"
#include "app/replay_steering.h"
#include "app/rewind.h"
#include "game/game_state.h"
#include "game/update_output.h"
#include "input/pause.h"
#include "input/replay_controls.h"
#include "replay/key_script.h"
#include "replay/recorder.h"

/// A recording being played instead of the player's input.
struct Replay {
    KeyScriptPlayer player;
    std::uint64_t updates = 0;  ///< updates it holds; the replay ends after the last
    ReplaySteering steering;    ///< speed, seeking and the bar
    ReplayKeyframes keyframes;  ///< the moments a seek starts from, made by a worker where it can
    bool seekable = true;       ///< false for a recording run through once to be continued: no keyframes
};

struct GameSession;

/// What the session's layer draws over the game's frame (the card of the
/// controls, notices, marks): last, before the frame is presented. It reads
/// the session and changes nothing of it.
struct SessionOverlay {
    std::function<void(const GameSession&)> draw;  ///< none by default
    bool shows_pause = false;  ///< it shows a pause itself, so the PAUSED label is left out
};

struct GameSession {
    GameState state;
    InputTracker tracker;
    Recorder recorder;             ///< records nothing when recording is off, and in a replay
    std::optional<Replay> replay;  ///< set when a recording is played
    PauseState pause;
    SessionOverlay overlay;
    /// The played game's recent past, kept by run_update so that the game
    /// can be rewound; none where nobody rewinds (the simulator, a replay).
    std::optional<LivePast> past;
    RewindRun rewind;  ///< the rewind under way, for its mark
};

/// The label in the middle of the frame while paused.
inline constexpr const char* paused_label = "PAUSED";
/// The label on the last frame of a replay that has ended.
inline constexpr const char* replay_ended_label = "REPLAY ENDED - ESCAPE CLOSES";

/// A replay of `script` (which must hold no error), as long as
/// script_updates says.
Replay replay_of(const KeyScript& script);

/// True once every update of the replay has run.
bool replay_ended(const GameSession& session);

/// The next update's sample: `live` in a game; in a replay the recording's,
/// whose screen size the window is given when it differs from `live`'s.
InputSample next_sample(GameSession& session, const InputSample& live);

/// The session's overlay as a drawing for draw_frame (empty when there is none).
std::function<void()> overlay_drawing(const GameSession& session);

/// Once the replay has ended, says so on standard output (one INFO line).
void note_replay_end(const GameSession& session);

/// The session's next update, the one way every program runs one: `sample`
/// (what the player holds, or the recording's sample at the session's frame)
/// is recorded when the recorder is on, kept with a keyframe now and then
/// when the session keeps its past, and turned into the update's input by
/// the session's tracker, and the update runs. Nothing is drawn, played or
/// written: the caller writes the spawning line of what this returns
/// (write_spawning_line) and plays its sounds (play_sounds) or drops them.
UpdateOutput run_update(GameSession& session, const InputSample& sample);
