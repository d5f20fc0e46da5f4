#include "game_session.h"

#include <cstdio>

#include "frame.h"
#include "platform/platform.h"

Replay replay_of(const KeyScript& script) {
    return Replay{KeyScriptPlayer(script.instructions), script_updates(script)};
}

bool replay_ended(const GameSession& session) {
    return session.replay && session.world.frame_number >= session.replay->updates;
}

namespace {

InputSample next_sample(GameSession& session, const InputSample& live) {
    if (!session.replay) return live;
    const InputSample sample = session.replay->player.sample(session.world.frame_number);
    if (sample.screen != live.screen) SetWindowSize(sample.screen.width, sample.screen.height);
    return sample;
}

// Drawing spawns and removes the status icons, which reorders the free
// entity numbers: a frame drawn without an update draws a copy, so that the
// world stays exactly as the same updates leave it in kestrix-sim.
void draw_still(const World& world, const char* label) {
    World shown = world;
    draw_frame(shown, label);
}

}  // namespace

void game_pass(GameSession& session, const InputSample& live, const PauseControls& controls) {
    session.pause = next_pause_state(session.pause, controls);
    if (session.pause.paused) {
        draw_still(session.world, paused_label);
        return;
    }
    if (replay_ended(session)) {
        draw_still(session.world, replay_ended_label);
        return;
    }
    const InputSample sample = next_sample(session, live);
    session.recorder.record(sample);
    update(session.world, session.tracker.next(sample));
    draw_frame(session.world);
    if (replay_ended(session)) {
        std::printf("INFO: REPLAY: ended after %llu updates\n",
                    static_cast<unsigned long long>(session.world.frame_number));
        std::fflush(stdout);
    }
}
