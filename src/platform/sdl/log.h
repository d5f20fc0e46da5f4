#pragma once
// Log lines on standard output: "INFO: ", "WARNING: " or "ERROR: ", then
// the message. Each line is flushed at once so that it keeps its place among
// the game's own lines when standard output is a pipe.

namespace sdl_backend {

void log_info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_warning(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes an "ERROR: " line, closes what the back end opened and ends the
/// process with exit status 1.
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sdl_backend
