#pragma once
// The frame-times file: one line per frame, the whole microseconds between
// that frame's start and the previous one's.

#include <cstdio>
#include <string>

#include "platform/sdl/frame_clock.h"

namespace sdl_backend {

/// The line written for a frame that started `interval` after the previous
/// one: whole microseconds (rounded down) and a newline.
inline std::string frame_time_line(Nanoseconds interval) { return std::to_string(interval / 1000) + "\n"; }

/// Starts writing the frame-times file at `path` (replacing it). Returns ""
/// or why it cannot: it cannot be opened, or is no regular file (a named
/// pipe would hold every frame up).
std::string open_frame_times(const char* path);

/// Writes a frame's interval, if a frame-times file is open.
void write_frame_time(Nanoseconds interval);

}  // namespace sdl_backend
