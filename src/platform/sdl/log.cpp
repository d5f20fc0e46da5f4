/*
 * Formats printf-style messages onto standard output through one shared helper, which adds the
 * level prefix and the newline, so callers pass neither.
 */
#include "platform/sdl/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

void write_line(const char* level, const char* format, std::va_list args) {
    std::fputs(level, stdout);
    std::vfprintf(stdout, format, args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

void log_info(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    write_line("INFO: ", format, args);
    va_end(args);
}

void log_warning(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    write_line("WARNING: ", format, args);
    va_end(args);
}

void fail(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // Written before anything is closed, since an argument such as SDL_GetError's text may not
    // outlive SDL's shutdown.
    write_line("ERROR: ", format, args);
    va_end(args);
    close_everything();
    std::exit(1);
}

}  // namespace sdl_backend
