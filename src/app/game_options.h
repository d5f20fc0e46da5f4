#pragma once
// The game's command line. Each option is a field of GameOptions and one
// line of parse_game_options.

#include <cstdint>
#include <optional>
#include <string>

struct GameOptions {
    std::optional<std::string> assets;       ///< --assets DIR: where the pictures and sounds are
    bool fullscreen = false;                 ///< --fullscreen: fill the desktop at start
    std::optional<std::string> frame_times;  ///< --frame-times FILE: each frame's interval, in µs
    std::optional<std::string> record;       ///< --record FILE: record the session there
    bool no_record = false;                  ///< --no-record: record nothing
    std::optional<std::string> replay;       ///< --replay FILE: play a recording instead
    bool continue_session = false;           ///< --continue [FILE]: play on where a recording stops
    std::optional<std::string> continued;    ///< that FILE; the newest recording when not given
    std::optional<std::string> final_state;  ///< --final-state FILE: the world's state at exit
    std::optional<std::uint64_t> at;         ///< --at TIME: the update a replay starts paused at
    std::optional<std::string> settings;     ///< --settings FILE: read instead of settings.toml
    bool print_settings = false;             ///< --print-settings: print the settings in effect, exit
};

struct ParsedGameOptions {
    GameOptions options;
    /// Set when the game should stop at once with this status (0 after
    /// --help or --version, 2 for bad arguments); `output` is then what to
    /// print: help or version on standard output, one error line on
    /// standard error.
    std::optional<int> exit_status;
    std::string output;
};

ParsedGameOptions parse_game_options(int argc, const char* const* argv);

/// "kestrix 1.0.0": the program and the project's version.
std::string game_version_text();
