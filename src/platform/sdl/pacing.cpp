// Frame pacing: each frame lasts at least 1/fps seconds. The wait sleeps to
// an absolute deadline on the monotonic clock and polls the clock only for
// the last fraction of a millisecond, which covers the sleep's wake-up
// latency without burning the processor. A late frame is not made up for:
// the next one starts from when this one really ended, so the game slows
// down instead of taking bigger steps.

#include <cerrno>
#include <ctime>

#include "platform/sdl/frame_clock.h"
#include "platform/sdl/frame_times.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

// Woken this long before the deadline, the wait polls the clock for the rest.
constexpr Nanoseconds spin_nanoseconds = 200'000;

// Sleeps until `deadline`. A signal cuts the sleep short; it resumes toward
// the same absolute deadline unless the signal asks the game to end.
void sleep_until(Nanoseconds deadline) {
    const timespec until = to_timespec(deadline);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        if (quit_signal_received()) return;
    }
}

}  // namespace

void wait_for_frame_end() {
    State& s = state();
    if (s.target_fps > 0) {
        const Nanoseconds deadline = frame_deadline(s.frame_start, s.target_fps);
        if (deadline - monotonic_now() > spin_nanoseconds) sleep_until(deadline - spin_nanoseconds);
        while (monotonic_now() < deadline && !quit_signal_received()) {
        }
    }
    const Nanoseconds now = monotonic_now();
    write_frame_time(now - s.frame_start);
    s.frame_start = now;
    s.fps.count_frame(static_cast<double>(now) / static_cast<double>(nanoseconds_per_second));
}

}  // namespace sdl_backend
