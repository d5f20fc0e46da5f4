#pragma once
// The frames-per-second read-out: frames are counted over windows of about a
// second, so the number shown changes at most once a second and its text
// needs rendering only then.

#include <cmath>
#include <cstdio>
#include <string>

namespace sdl_backend {

struct FpsCounter {
    double window_start = -1.0;
    int frames = 0;
    int value = 0;

    /// Counts one presented frame at `now` (seconds, any fixed origin).
    /// Returns true when the value to show changed.
    bool count_frame(double now) {
        if (window_start < 0.0) {
            window_start = now;
            return false;
        }
        ++frames;
        const double elapsed = now - window_start;
        if (elapsed < 1.0) return false;
        const int measured = static_cast<int>(std::lround(frames / elapsed));
        frames = 0;
        window_start = now;
        if (measured == value) return false;
        value = measured;
        return true;
    }
};

/// "60 FPS": the value right-aligned in two characters, then " FPS".
inline std::string fps_text(int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%2d FPS", value);
    return text;
}

}  // namespace sdl_backend
