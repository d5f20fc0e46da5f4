#pragma once
// The desktop game's log: every line it writes on standard output or
// standard error that starts with "INFO: ", "WARNING: " or "ERROR: " is also
// written to a file, as it is written, so a player who started the game from
// a menu can read what a terminal would have shown. The file holds one
// session's lines; the session before's are kept beside it, as NAME.1.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Copies the log lines of standard output and standard error into `path`
/// from now on: `path`, when it is a regular file, is kept as `path`.1 and
/// started afresh (open_log_file); an empty `path` keeps no file. Returns
/// "" or why the log cannot be written; the lines are still counted then.
/// Call once, early.
std::string start_log(const std::filesystem::path& path);

/// The WARNING lines written since start_log.
int logged_warnings();

/// A log file opened for writing, or why not.
struct LogFile {
    int fd = -1;
    std::string failure;
};

/// Keeps `path` as `path`.1 (replacing the one before) when it is a regular
/// file, and opens `path` empty, its folder made when needed. Anything else
/// at `path` (a folder, a link) is left alone and refused.
LogFile open_log_file(const std::filesystem::path& path);

/// Whether `line` (without its line feed) is a log line: it starts with
/// "INFO: ", "WARNING: " or "ERROR: ".
bool is_log_line(std::string_view line);

/// Appends `text` to `partial` and takes the lines now ended out of it,
/// without their line feeds.
std::vector<std::string> take_lines(std::string& partial, std::string_view text);
