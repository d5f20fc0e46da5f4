/*
 * Holds the steps that live play and replays share: choosing the sample, running the update and
 * telling when a recording is used up. The session's frame number is both the place in the
 * recording and the count of updates run.
 */
#include "app/game_session.h"

#include <cstdio>

#include "game/frame.h"
#include "platform/platform.h"
#include "render/status.h"

Replay replay_of(const KeyScript& script) {
    return Replay{KeyScriptPlayer(script.instructions), script_updates(script), ReplaySteering{},
                  ReplayKeyframes(KeyframePolicy::spread())};
}

bool replay_ended(const GameSession& session) {
    // With 100 updates, frames 0 to 99 still have one to run and 100 is the end; an empty
    // recording has ended at frame 0.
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
    // Captures the session by reference, so the drawing must not outlive it.
    return [&session] { session.overlay.draw(session); };
}

void note_replay_end(const GameSession& session) {
    if (!replay_ended(session)) return;
    std::printf("INFO: REPLAY: ended after %llu updates\n",
                static_cast<unsigned long long>(session.state.frame_number));
    std::fflush(stdout);
}

UpdateOutput run_update(GameSession& session, const InputSample& sample) {
    // Noted before the update changes the state, so the past pairs each sample with the state it
    // acts on.
    if (session.past) note_update(*session.past, session.state, session.tracker, sample);
    session.recorder.record(sample);
    return update(session.state, session.tracker.next(sample));
}
