// The frame-times file. It is line-buffered: a line per frame is a write
// per frame, cheap at 60 a second, and a reader (the pacing benchmark)
// sees each frame as it ends; a game ended by force loses no whole line.

#include "platform/sdl/frame_times.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

#include "common/regular_file.h"
#include "platform/platform.h"

namespace sdl_backend {

namespace {

std::FILE* file = nullptr;

}  // namespace

std::string open_frame_times(const char* path) {
    OpenedFile opened = open_to_write(path, O_TRUNC);
    if (!opened.file) return opened.why;
    std::FILE* stream = ::fdopen(opened.file.get(), "w");
    if (stream == nullptr) return std::strerror(errno);
    opened.file.release();
    std::setvbuf(stream, nullptr, _IOLBF, 64);
    if (file != nullptr) std::fclose(file);
    file = stream;
    return "";
}

void write_frame_time(Nanoseconds interval) {
    if (file == nullptr) return;
    std::fputs(frame_time_line(interval).c_str(), file);
}

}  // namespace sdl_backend

bool RecordFrameTimes(const char* path) {
    const std::string problem = sdl_backend::open_frame_times(path);
    if (problem.empty()) return true;
    std::fprintf(stderr, "kestrix: cannot write the frame times to %s: %s\n", path, problem.c_str());
    return false;
}
