// The frame-times file. It is written through stdio's buffer, which the
// normal end of the game (also after SIGINT or SIGTERM) flushes and closes.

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
