#pragma once
// When the browser's animation callback runs an update. It comes once per
// display refresh (60, 120, 144 times a second or fewer when the page is
// busy); the game updates 60 times a second, at most once per callback. A
// late update is not made up for: when the page falls more than an update
// behind, the next one is due an update's time after the late one, so the
// game slows down instead of running several updates to catch up.

namespace web_page {

inline constexpr double update_period_ms = 1000.0 / 60.0;

/// Callbacks come at the display's rate with some jitter; an update up to this
/// early is still run, so that a 60 Hz display updates on every callback.
inline constexpr double early_slack_ms = 4.0;

struct FramePacing {
    double due_ms = -1.0;  ///< when the next update is due; below 0 before the first
};

/// Whether the callback at `now_ms` runs an update; when it does, the next
/// one is scheduled.
inline bool update_due(FramePacing& pacing, double now_ms) {
    if (pacing.due_ms >= 0.0 && now_ms < pacing.due_ms - early_slack_ms) return false;
    const bool late = pacing.due_ms < 0.0 || now_ms - pacing.due_ms > update_period_ms;
    pacing.due_ms = (late ? now_ms : pacing.due_ms) + update_period_ms;
    return true;
}

}  // namespace web_page
