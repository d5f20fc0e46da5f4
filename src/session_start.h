#pragma once
// Setting a session up from the game's options: the recording to play, or
// the file to record into.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "game_options.h"
#include "game_session.h"

/// What the session needs from outside: the environment (either may be
/// null, unset), the local time it started, and the replays folder and
/// how many recordings it keeps when the settings name them.
struct SessionEnvironment {
    const char* xdg_data_home = nullptr;
    const char* home = nullptr;
    std::tm start{};
    std::optional<std::filesystem::path> replays_folder{};
    std::size_t replays_kept = 50;
};

/// Reads the recording of --replay into `session`, or starts recording (in
/// the --record file, else in the replays folder; not with --no-record).
/// Returns "" or the one-line error that ends the game with status 2 before
/// any window opens: a recording that cannot be read or is malformed, with
/// the line number as kestrix-sim gives it. A recording that cannot be
/// written is no error: one WARNING, and the game plays on unrecorded.
std::string start_session(GameSession& session, const GameOptions& options, const SessionEnvironment& env);
