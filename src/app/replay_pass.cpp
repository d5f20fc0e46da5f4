#include "app/replay_pass.h"

#include <algorithm>
#include <string>

#include "app/run_ahead.h"
#include "game/frame.h"
#include "platform/platform.h"
#include "render/replay_bar.h"

namespace {

// A seek's share of each frame: the rest is left for drawing it, so the
// window stays alive through a long one.
constexpr double seek_slice_ms = 12.0;
// A seek shows the game until it has taken this many passes, then a progress bar.
constexpr int seek_passes_unshown = 3;

// Where a seek to `target` would run ahead from: where the replay stands,
// or the nearest keyframe at or before `target` when that is nearer or the
// replay stands beyond `target`; nothing when it stands beyond with no
// keyframe to go back to yet.
std::optional<std::uint64_t> run_from(const GameSession& session, std::uint64_t target) {
    const std::uint64_t frame = session.state.frame_number;
    const std::optional<std::uint64_t> nearest = session.replay->keyframes.frame_at_or_before(target);
    if (target >= frame) return std::max(frame, nearest.value_or(frame));
    return nearest;
}

// Whether a seek to `target` waits for the worker rather than running ahead
// itself: the worker is on its way there and as far on as the seek would
// run from, or further.
bool waits_for_worker(const GameSession& session, std::uint64_t target, std::optional<std::uint64_t> from) {
    const ReplayKeyframes& keyframes = session.replay->keyframes;
    if (!keyframes.worker_running()) return false;
    const std::uint64_t worker = keyframes.worker_frame();
    return !from || (worker < target && worker >= *from);
}

// Goes to the nearest keyframe at or before `target`, where the seek runs
// on from.
void jump_to_nearest(GameSession& session, std::uint64_t target) {
    Replay& replay = *session.replay;
    KeyScriptPlayer::Position player;
    if (!replay.keyframes.restore_at_or_before(target, session.state, session.tracker, player)) return;
    replay.player.go_to(player);
    replay.steering.seek_from = session.state.frame_number;
}

bool bar_shown(const GameSession& session) {
    return session.pause.paused || session.replay->steering.passes_since_key < bar_hide_passes;
}

// The game as it stands, with the label over it (when not null) and the bar
// (while shown).
void draw_replay_frame(const GameSession& session, const char* label) {
    const Replay& replay = *session.replay;
    const std::function<void()> overlay = overlay_drawing(session);
    if (!bar_shown(session)) {
        draw_frame(session.state.world, label, overlay);
        return;
    }
    const ReplayBarView bar{session.state.frame_number, replay.updates, speed_text(replay.steering.speed),
                            session.pause.paused};
    draw_frame(session.state.world, label, [&] {
        draw_replay_bar(bar);
        if (overlay) overlay();
    });
}

// A seek's frame while it has not arrived: the game as the seek passes
// through it (without the bar, whose time would run on to the target) for
// its first passes, then a progress bar with the target's time. Waiting for
// the worker, the bar shows how far the worker has got towards the target.
void draw_seeking(const GameSession& session, std::uint64_t target, bool waiting) {
    const ReplaySteering& steering = session.replay->steering;
    if (steering.seek_passes <= seek_passes_unshown) {
        draw_frame(session.state.world);
        return;
    }
    const std::string label = "SEEKING " + replay_time_text(target);
    if (waiting) {
        draw_run_ahead_progress(session.replay->keyframes.worker_frame(), target, label.c_str());
        return;
    }
    const std::uint64_t from = std::min(steering.seek_from, session.state.frame_number);
    draw_run_ahead_progress(session.state.frame_number - from, target - std::min(from, target),
                            label.c_str());
}

void seek_pass(GameSession& session) {
    ReplaySteering& steering = session.replay->steering;
    const std::uint64_t target = *steering.seek_target;
    ++steering.seek_passes;
    const std::optional<std::uint64_t> from = run_from(session, target);
    if (waits_for_worker(session, target, from)) {
        session.replay->keyframes.want(target);
        draw_seeking(session, target, true);
        return;
    }
    if (from && *from != session.state.frame_number) jump_to_nearest(session, target);
    if (!run_ahead(session, target, seek_slice_ms)) {
        draw_seeking(session, target, false);
        return;
    }
    steering.seek_target.reset();
    steering.seek_passes = 0;
    // The bar shows where the seek landed, as long as after a key.
    steering.passes_since_key = 0;
    // The window takes the size the recording has there.
    const ScreenSize screen = session.state.input.screen;
    if (screen != ScreenSize{GetScreenWidth(), GetScreenHeight()}) SetWindowSize(screen.width, screen.height);
    note_replay_end(session);
    draw_replay_frame(session, nullptr);
}

// The updates of one pass at the replay's speed: all but the last undrawn
// and unheard, the last drawn with the bar and heard.
void play_pass(GameSession& session, const InputSample& live) {
    Replay& replay = *session.replay;
    int due = updates_due(replay.steering);
    for (; due > 1 && !replay_ended(session); --due) replay_update_undrawn(session);
    if (due == 0 || replay_ended(session)) {
        draw_replay_frame(session, nullptr);
        return;
    }
    replay.keyframes.offer(session.state, session.tracker, replay.player.position());
    const UpdateOutput out = run_update(session, next_sample(session, live));
    write_spawning_line(out);
    play_sounds(out);
    draw_replay_frame(session, nullptr);
    note_replay_end(session);
}

}  // namespace

void start_seek(GameSession& session, std::uint64_t target) {
    Replay& replay = *session.replay;
    replay.steering.seek_target = std::min(target, replay.updates);
    replay.steering.seek_from = session.state.frame_number;
    replay.steering.seek_passes = 0;
    replay.steering.quarters_due = 0;
}

void start_replay_worker(GameSession& session) {
    Replay& replay = *session.replay;
    if (!replay.seekable) return;
    replay.keyframes.start_worker(session.state, replay.player, replay.updates);
}

void replay_pass(GameSession& session, const InputSample& live, const PauseControls& controls,
                 const ReplayControls& keys) {
    Replay& replay = *session.replay;
    if (replay.steering.passes_since_key < bar_hide_passes) ++replay.steering.passes_since_key;
    if (controls.toggle) replay.steering.passes_since_key = 0;
    session.pause = next_pause_state(session.pause, controls);
    const SteeringRequest request =
        steer(replay.steering, keys, session.pause.paused,
              replay.steering.seek_target.value_or(session.state.frame_number), replay.updates);
    if (request.toggle_pause) session.pause.paused = !session.pause.paused;
    if (request.seek_target) start_seek(session, *request.seek_target);

    if (replay.steering.seek_target) {
        seek_pass(session);
    } else if (session.pause.paused) {
        draw_replay_frame(session, nullptr);
    } else if (replay_ended(session)) {
        draw_replay_frame(session, replay_ended_label);
    } else {
        play_pass(session, live);
    }
}
