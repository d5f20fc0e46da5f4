// The frame-times file. It is line-buffered: a line per frame is a write
// per frame, cheap at 60 a second, and a reader (the pacing benchmark)
// sees each frame as it ends; a game ended by force loses no whole line.

#include "platform/sdl/frame_times.h"

#include <cerrno>
#include <cstring>

#include "platform/platform.h"

namespace sdl_backend {

namespace {

std::FILE* file = nullptr;

}  // namespace

bool open_frame_times(const char* path) {
    std::FILE* opened = std::fopen(path, "w");
    if (opened == nullptr) return false;
    std::setvbuf(opened, nullptr, _IOLBF, 64);
    if (file != nullptr) std::fclose(file);
    file = opened;
    return true;
}

void write_frame_time(Nanoseconds interval) {
    if (file == nullptr) return;
    std::fputs(frame_time_line(interval).c_str(), file);
}

}  // namespace sdl_backend

bool RecordFrameTimes(const char* path) {
    if (sdl_backend::open_frame_times(path)) return true;
    std::fprintf(stderr, "kestrix: cannot write the frame times to %s: %s\n", path, std::strerror(errno));
    return false;
}
