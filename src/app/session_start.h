#pragma once
// Setting a session up from the game's options, in two steps around the
// opening of the window: what can refuse the command line comes before it,
// the recording after it, so that a start that fails leaves no recording.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "app/game_options.h"
#include "app/game_session.h"

/// What the session needs from outside: the environment (either may be
/// null, unset), the local time it started, and the replays folder and
/// how many recordings it keeps when the settings name them.
struct SessionEnvironment {
    const char* xdg_data_home = nullptr;
    const char* home = nullptr;
    std::tm start{};
    std::optional<std::filesystem::path> replays_folder{};
    std::size_t replays_kept = 50;
    /// The recording a continued session was read from: pruning spares it.
    std::filesystem::path continued{};
};

/// The replays folder: the settings' when they name one, else the XDG one;
/// nothing when neither XDG_DATA_HOME nor HOME names an absolute folder.
std::optional<std::filesystem::path> replays_folder_of(const SessionEnvironment& env);

/// Before the window opens: reads the recording of --replay into `session`
/// (paused, with a seek to the --at update under way, when asked), and makes
/// sure the --record and --final-state files can be written. Returns "" or
/// the one-line error that ends the game with status 2: a recording that
/// cannot be read (or is no regular file) or is malformed, with the line
/// number as kestrix-sim gives it, or an output file that cannot be written
/// or is no regular file (a named pipe would hold the game up).
std::string prepare_session(GameSession& session, const GameOptions& options);

/// Once the window is open: starts recording (in the --record file, else in
/// the replays folder; nothing in a replay or with --no-record). A
/// recording that cannot be written now is no error: one WARNING, and the
/// game plays on unrecorded.
void start_recording(GameSession& session, const GameOptions& options, const SessionEnvironment& env);

/// The recording of a session started again in the same window: as
/// start_recording's, named by `env.start` (the time it starts) in the
/// replays folder; with --record FILE, beside FILE as FILE's name with _2,
/// _3, ... before its extension, the first that is free, so no recording is
/// written over. Nothing with --no-record.
Recorder restart_recording(const GameOptions& options, const SessionEnvironment& env);
