#pragma once
// Log lines on standard output: "INFO: ", "WARNING: " or "ERROR: ", then
// the message. Each line is flushed at once so that it keeps its place among
// the game's own lines when standard output is a pipe.

#include "common/compiler.h"

namespace sdl_backend {

KESTRIX_PRINTF_FORMAT(1, 2) void log_info(const char* format, ...);
KESTRIX_PRINTF_FORMAT(1, 2) void log_warning(const char* format, ...);

/// Writes an "ERROR: " line, closes what the back end opened and ends the
/// process with exit status 1.
[[noreturn]] KESTRIX_PRINTF_FORMAT(1, 2) void fail(const char* format, ...);

}  // namespace sdl_backend
