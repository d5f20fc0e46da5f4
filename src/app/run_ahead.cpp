/*
 * Advances a replay without showing it, in slices short enough to fit between frames. run_ahead
 * repeats replay_update_undrawn in small batches until the target or the time limit, and the
 * caller calls again while it returns false. The session's frame number is the only progress kept,
 * so a later call resumes where the last one stopped.
 */
#include "app/run_ahead.h"

#include <algorithm>
#include <chrono>

#include "game/frame.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// Updates between two looks at the clock: a look costs more than a quiet
// update late in the level costs.
constexpr int updates_per_look = 16;

}  // namespace

void replay_update_undrawn(GameSession& session) {
    Replay& replay = *session.replay;
    // Offered before the sample is taken, so the copy pairs this state with a reading position
    // that has not yet moved past its input.
    if (replay.seekable) replay.keyframes.offer(session.state, session.tracker, replay.player.position());
    // Nobody hears an update that is not shown: its sounds are dropped.
    write_spawning_line(run_update(session, replay.player.sample(session.state.frame_number)));
}

bool run_ahead(GameSession& session, std::uint64_t target, double budget_ms) {
    target = std::min(target, session.replay->updates);
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double, std::milli>(budget_ms));
    while (session.state.frame_number < target) {
        for (int i = 0; i < updates_per_look && session.state.frame_number < target; ++i)
            replay_update_undrawn(session);
        // Checked only after a batch, so even a zero budget gains up to 16 updates, and a call can
        // overrun by one batch.
        if (Clock::now() >= end) break;
    }
    return session.state.frame_number >= target;
}

void draw_run_ahead_progress(std::uint64_t done, std::uint64_t total, const char* label) {
    const int width = GetScreenWidth();
    const int height = GetScreenHeight();
    const int bar_width = width / 2;
    const int bar_height = 12;
    const int x = (width - bar_width) / 2;
    const int y = height / 2;
    // A total of 0 counts as finished, which avoids dividing by zero.
    const double share =
        total == 0 ? 1.0 : static_cast<double>(std::min(done, total)) / static_cast<double>(total);
    BeginDrawing();
    ClearBackground(BLACK);
    DrawText(label, x, y - 30, WHITE);
    DrawRectangleLines(x, y, bar_width, bar_height, WHITE);
    DrawRectangle(x + 2, y + 2, static_cast<int>(share * (bar_width - 4)), bar_height - 4, LIME);
    EndDrawing();
}
