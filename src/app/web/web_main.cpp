// Kestrix in a browser page: start-up, then one pass of the game session per
// animation callback that has an update due, recording the session as a key
// script in the in-memory file system. The session pauses as the desktop
// game's does (P, the page's Pause button, the page hidden or losing the
// keyboard: page_events.cpp). The page calls the functions below
// (index.html): whether the game is paused, save the recording, open a
// recording and replay it, read the game's state. bench.html runs the
// benchmark scene instead of the game.

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "app/game_pass.h"
#include "app/web/web_bench.h"
#include "app/web/web_frame_pacing.h"
#include "common/compiler.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "platform/platform.h"
#include "platform/web.h"
#include "replay/key_script_file.h"
#include "replay/recorder.h"

namespace {

// The benchmark's first frames, while the pictures are still being decoded,
// are not measured.
constexpr int bench_warm_up_frames = 120;

// In the in-memory file system; the page offers it as a download.
constexpr const char* recording_path = "/kestrix-session.keys";
// In the in-memory file system: where the page puts a recording to replay.
constexpr const char* opened_path = "/kestrix-opened.keys";

struct Game {
    GameSession session;
    // The game as it was once started up, before its first update: a replay
    // starts from a copy of it. Starting up again would open the page's
    // canvas, sound and event listeners a second time.
    GameState started;
    web_page::FramePacing pacing;
    // The played session's recording, ended when a replay took its place and
    // not yet handed to the page.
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
    game_pass(g.session, read_input_sample(), take_pause_controls(), take_replay_controls());
    return true;
}

}  // namespace

extern "C" {

/// 1 while the game is paused, else 0.
KESTRIX_KEEP int kestrix_paused() { return game().session.pause.paused ? 1 : 0; }

/// Ends the recording with its end line and returns the file's path in the
/// in-memory file system, or "" when nothing was recorded or it was handed
/// out already. The game goes on, no longer recorded. A recording a replay
/// ended (kestrix_open_recording) is handed out once in the same way.
KESTRIX_KEEP const char* kestrix_finish_recording() {
    Game& g = game();
    if (g.recording_to_save) {
        g.recording_to_save = false;
        return recording_path;
    }
    if (!g.session.recorder.recording()) return "";
    g.session.recorder.finish();
    return recording_path;
}

/// Where in the in-memory file system the page writes a recording before
/// kestrix_open_recording.
KESTRIX_KEEP const char* kestrix_opened_recording_path() { return opened_path; }

/// Reads the recording the page wrote at kestrix_opened_recording_path and
/// replays it in a fresh session from the game's start, unrecorded; the
/// played session's recording is ended and kept for
/// kestrix_finish_recording. Returns "", or, when the recording cannot be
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
    fresh.state = g.started;
    fresh.replay = replay_of(file.script);
    g.session = std::move(fresh);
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
    g.session.recorder = record_to_file(recording_path);
    start_up(g.session.state);
    g.started = g.session.state;
    // The first pass runs now rather than at the first animation callback,
    // which a hidden or busy page may not get for a long time: the game is
    // on the canvas as soon as it has started.
    animation_frame(PageClockMs(), nullptr);
    RunOnAnimationFrames(animation_frame, nullptr);
    return 0;
}
