#include "app/game_session.h"

#include <cstdio>

#include "app/replay_pass.h"
#include "game/frame.h"
#include "platform/platform.h"
#include "render/status.h"

Replay replay_of(const KeyScript& script) {
    return Replay{KeyScriptPlayer(script.instructions), script_updates(script), ReplaySteering{},
                  KeyframeStore(KeyframePolicy::spread())};
}

bool replay_ended(const GameSession& session) {
    return session.replay && session.state.frame_number >= session.replay->updates;
}

InputSample next_sample(GameSession& session, const InputSample& live) {
    if (!session.replay) return live;
    const InputSample sample = session.replay->player.sample(session.state.frame_number);
    if (sample.screen != live.screen) SetWindowSize(sample.screen.width, sample.screen.height);
    return sample;
}

std::function<void()> overlay_drawing(const GameSession& session) {
    if (!session.overlay.draw) return {};
    return [&session] { session.overlay.draw(session); };
}

void note_replay_end(const GameSession& session) {
    if (!replay_ended(session)) return;
    std::printf("INFO: REPLAY: ended after %llu updates\n",
                static_cast<unsigned long long>(session.state.frame_number));
    std::fflush(stdout);
}

void game_pass(GameSession& session, const InputSample& live, const PauseControls& controls,
               const ReplayControls& steering) {
    if (session.replay) {
        replay_pass(session, live, controls, steering);
        return;
    }
    session.pause = next_pause_state(session.pause, controls);
    if (session.pause.paused) {
        draw_frame(session.state.world, session.overlay.shows_pause ? nullptr : paused_label,
                   overlay_drawing(session));
        return;
    }
    if (replay_ended(session)) {
        draw_frame(session.state.world, replay_ended_label);
        return;
    }
    const InputSample sample = next_sample(session, live);
    session.recorder.record(sample);
    update(session.state, session.tracker.next(sample));
    draw_frame(session.state.world, nullptr, overlay_drawing(session));
    cycle_icon_numbers(session.state.world);
    note_replay_end(session);
}
