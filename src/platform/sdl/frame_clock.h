#pragma once
// Frame times as whole nanoseconds of the monotonic clock, the clock that
// clock_nanosleep sleeps on, and the arithmetic between them.

#include <cstdint>
#include <ctime>

namespace sdl_backend {

/// Nanoseconds since an arbitrary fixed point (the system's monotonic clock).
using Nanoseconds = std::int64_t;

inline constexpr Nanoseconds nanoseconds_per_second = 1'000'000'000;

/// Length of one frame at `fps` frames per second (`fps` > 0), rounded down.
constexpr Nanoseconds frame_period(int fps) { return nanoseconds_per_second / fps; }

/// When the frame that started at `start` should end: one period later. A
/// late frame moves the next start, so the deadline never lies in the past
/// of a frame that has not begun.
constexpr Nanoseconds frame_deadline(Nanoseconds start, int fps) { return start + frame_period(fps); }

/// `t` as the absolute time clock_nanosleep takes.
constexpr timespec to_timespec(Nanoseconds t) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(t / nanoseconds_per_second);
    ts.tv_nsec = static_cast<long>(t % nanoseconds_per_second);
    return ts;
}

/// Now, on the monotonic clock.
inline Nanoseconds monotonic_now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<Nanoseconds>(ts.tv_sec) * nanoseconds_per_second + ts.tv_nsec;
}

}  // namespace sdl_backend
