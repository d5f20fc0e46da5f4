// Frame pacing: each frame lasts at least 1/fps seconds, measured with the
// high-resolution counter. A late frame is not made up for: the next one
// starts from when this one really ended, so the game slows down instead of
// taking bigger steps.

#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

// Sleeping is coarse; the last stretch is waited out by polling the counter.
constexpr double precise_tail_seconds = 0.002;

double seconds_since(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void wait_for_frame_end() {
    State& s = state();
    if (s.target_fps > 0) {
        const double period = 1.0 / s.target_fps;
        const double remaining = period - seconds_since(s.frame_start);
        if (remaining > precise_tail_seconds) {
            SDL_Delay(static_cast<Uint32>((remaining - precise_tail_seconds) * 1000.0));
        }
        while (seconds_since(s.frame_start) < period) {
        }
    }
    s.frame_start = SDL_GetPerformanceCounter();
    const double now =
        static_cast<double>(s.frame_start) / static_cast<double>(SDL_GetPerformanceFrequency());
    s.fps.count_frame(now);
}

}  // namespace sdl_backend
