/*
 * Sends a frame either to the replay's pass or through the live game, where the pause is settled
 * first, so the pass that pauses already runs no update.
 */
#include "app/game_pass.h"

#include "app/replay_pass.h"
#include "game/frame.h"

void game_pass(GameSession& session, const InputSample& live, const PauseControls& controls,
               const ReplayControls& steering) {
    if (session.replay) {
        replay_pass(session, live, controls, steering);
        return;
    }
    session.pause = next_pause_state(session.pause, controls);
    if (session.pause.paused) {
        // A null label leaves the pause to an overlay that shows it itself.
        draw_frame(session.state.world, session.overlay.shows_pause ? nullptr : paused_label,
                   overlay_drawing(session));
        return;
    }
    const UpdateOutput out = run_update(session, live);
    write_spawning_line(out);
    play_sounds(out);
    draw_frame(session.state.world, nullptr, overlay_drawing(session));
}
