#include "app/rewind.h"

#include <algorithm>
#include <cstdio>

#include "app/game_session.h"
#include "game/frame.h"
#include "render/replay_bar.h"

namespace {

// One line for a press, or for a run back while the key was held.
void note_rewind(const std::string& how, std::uint64_t to) {
    std::printf("INFO: REWIND: %s to update %llu\n", how.c_str(), static_cast<unsigned long long>(to));
    std::fflush(stdout);
}

// Takes the game back `updates` updates, as far as the past kept allows.
// Returns how many it went back.
std::uint64_t go_back_by(GameSession& session, std::uint64_t updates) {
    const std::optional<std::uint64_t> oldest = oldest_kept(*session.past);
    const std::uint64_t now = session.state.frame_number;
    if (!oldest || *oldest >= now) return 0;
    const std::uint64_t target = now - std::min(updates, now - *oldest);
    go_back(*session.past, session.state, session.tracker, target);
    session.recorder.cut_back(target);
    session.rewind.rewound += now - target;
    return now - target;
}

}  // namespace

bool rewind_live_game(GameSession& session, const RewindRequest& request) {
    RewindRun& run = session.rewind;
    if (run.passes_since < rewind_mark_passes) ++run.passes_since;
    if (!session.past) return false;
    if (request.presses <= 0 && !request.held) {
        // Let go after running back: one line for the whole run.
        if (run.held_passes > rewind_hold_delay) note_rewind("held back", session.state.frame_number);
        run.held_passes = 0;
        return false;
    }
    // The key down again after the mark has gone: a new rewind.
    if (run.passes_since >= rewind_mark_passes) run.rewound = 0;
    run.passes_since = 0;
    if (request.presses > 0) {
        run.held_passes = 0;
        const std::uint64_t back =
            go_back_by(session, rewind_step * static_cast<std::uint64_t>(request.presses));
        note_rewind("back " + std::to_string(back) + " updates", session.state.frame_number);
    } else if (++run.held_passes > rewind_hold_delay) {
        go_back_by(session, 1);
    }
    return true;
}

void rewind_pass(GameSession& session, const PauseControls& controls) {
    session.pause = next_pause_state(session.pause, controls);
    const bool label = session.pause.paused && !session.overlay.shows_pause;
    draw_frame(session.state.world, label ? paused_label : nullptr, overlay_drawing(session));
}

std::optional<std::string> rewind_mark(const GameSession& session) {
    if (!session.past || session.rewind.passes_since >= rewind_mark_passes) return std::nullopt;
    return "REWIND -" + replay_time_text(session.rewind.rewound);
}
