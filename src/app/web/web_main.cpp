// Kestrix in a browser page: start-up, then one pass of the game session per
// animation callback that has an update due, recording the session as a key
// script in the in-memory file system. The session pauses as the desktop
// game's does (P, the page's Pause button, the page hidden or losing the
// keyboard: page_events.cpp), and has the desktop game's layer over it: the
// card of the controls on pause and on F1, the notice of a lost ship, R to
// start again, Backspace to rewind. The page calls the functions below (index.html): whether the
// game is paused, save the recording as it stands, open a recording and
// replay it, read the game's state. bench.html runs the benchmark scene
// instead of the game.

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "app/game_pass.h"
#include "app/game_session.h"
#include "app/session_layer.h"
#include "app/web/web_bench.h"
#include "app/web/web_frame_pacing.h"
#include "common/compiler.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "platform/platform.h"
#include "platform/web.h"
#include "replay/key_script_file.h"
#include "replay/recorder.h"
#include "replay/recording_copy.h"

namespace {

// The benchmark's first frames, while the pictures are still being decoded,
// are not measured.
constexpr int bench_warm_up_frames = 120;

// In the in-memory file system: the session's recording as it is written,
// and the copy of it the page offers as a download.
constexpr const char* recording_path = "/kestrix-session.keys";
constexpr const char* saved_path = "/kestrix-saved.keys";
// In the in-memory file system: where the page puts a recording to replay.
constexpr const char* opened_path = "/kestrix-opened.keys";

struct Game {
    GameSession session;
    // Its `started` is the game as it was once started up, before its first
    // update: a replay and starting again begin from a copy of it. Starting
    // up again would open the page's canvas, sound and event listeners a
    // second time.
    SessionLayer layer;
    web_page::FramePacing pacing;
    // The played session's recording, ended when a replay took its place.
    bool recording_to_save = false;
    std::string text;  // what the last call returning text returned
};

Game& game() {
    static Game g;
    return g;
}

bool animation_frame(double now_ms, void*) {
    Game& g = game();
    if (!web_page::update_due(g.pacing, now_ms)) return true;
    session_pass(g.session, g.layer, read_input_sample(), take_pause_controls(), take_replay_controls(),
                 take_session_controls());
    return true;
}

// The page's keys: the desktop game's defaults, without those of the
// window, the screenshots, the sound and quitting, which the page has not.
Settings page_settings() {
    Settings settings;
    for (const Action action : {Action::fullscreen, Action::screenshot, Action::mute, Action::quit})
        settings.keys_of(action).clear();
    return settings;
}

}  // namespace

extern "C" {

/// 1 while the game is paused, else 0.
KESTRIX_KEEP int kestrix_paused() { return game().session.pause.paused ? 1 : 0; }

/// Writes the session's recording as it stands, with an end line, and
/// returns the copy's path in the in-memory file system, or "" when nothing
/// is recorded. The game goes on, still recorded. While a recording opened
/// by the page replays (kestrix_open_recording), it is the played session's
/// recording, ended when the replay took its place.
KESTRIX_KEEP const char* kestrix_save_recording() {
    Game& g = game();
    if (g.recording_to_save) return recording_path;
    return copy_recording(g.session.recorder, saved_path).empty() ? saved_path : "";
}

/// Where in the in-memory file system the page writes a recording before
/// kestrix_open_recording.
KESTRIX_KEEP const char* kestrix_opened_recording_path() { return opened_path; }

/// Reads the recording the page wrote at kestrix_opened_recording_path and
/// replays it in a fresh session from the game's start, unrecorded; the
/// played session's recording is ended and kept for
/// kestrix_save_recording. Returns "", or, when the recording cannot be
/// read or is malformed, the line the desktop game prints for it, and the
/// game goes on as it was.
KESTRIX_KEEP const char* kestrix_open_recording() {
    Game& g = game();
    const KeyScriptFile file = read_key_script_file(opened_path);
    if (!file.error.empty()) {
        g.text = "kestrix: " + file.error;
        return g.text.c_str();
    }
    if (g.session.recorder.recording()) {
        g.session.recorder.finish();
        g.recording_to_save = true;
    }
    GameSession fresh;
    // Copied into the played game's storages, which keep the room start-up
    // made for the level, rather than into new ones that would grow mid-run.
    fresh.state = std::move(g.session.state);
    fresh.state = g.layer.started;
    fresh.replay = replay_of(file.script);
    g.session = std::move(fresh);
    attach_layer(g.session, g.layer);
    return "";
}

/// The game's state as kestrix-sim --final-state writes it.
KESTRIX_KEEP const char* kestrix_state_block() {
    Game& g = game();
    g.text = state_block(g.session.state);
    return g.text.c_str();
}
}

// With the arguments --bench [FRAMES] (bench.html) the page draws the
// late-level benchmark scene instead of playing.
int main(int argc, char** argv) {
    SetAssetFolder("/assets");
    if (argc > 1 && std::strcmp(argv[1], "--bench") == 0) {
        web_page::start_late_scene_bench(bench_warm_up_frames, argc > 2 ? std::atoi(argv[2]) : 600);
        return 0;
    }
    Game& g = game();
    g.layer = session_layer(page_settings(), false, false);
    g.layer.next_recording = [] { return record_to_file(recording_path); };
    g.session.recorder = record_to_file(recording_path);
    start_up(g.session.state);
    g.layer.started = g.session.state;
    g.session.past.emplace();
    attach_layer(g.session, g.layer);
    // The first pass runs now rather than at the first animation callback,
    // which a hidden or busy page may not get for a long time: the game is
    // on the canvas as soon as it has started.
    animation_frame(PageClockMs(), nullptr);
    RunOnAnimationFrames(animation_frame, nullptr);
    return 0;
}
