// Kestrix in a browser page: start-up, then one pass of the game session per
// animation callback that has an update due, recording the session as a key
// script in the in-memory file system. The session pauses as the desktop
// game's does (P, the page's Pause button, the page hidden or losing the
// keyboard: page_events.cpp). The page calls the functions below
// (index.html): whether the game is paused, save the recording, read the
// game's state. bench.html runs the benchmark scene instead of the game.

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/game_session.h"
#include "app/web_bench.h"
#include "app/web_frame_pacing.h"
#include "common/compiler.h"
#include "game/frame.h"
#include "platform/platform.h"
#include "platform/web.h"
#include "replay/recorder.h"
#include "replay/state_block.h"

namespace {

// The benchmark's first frames, while the pictures are still being decoded,
// are not measured.
constexpr int bench_warm_up_frames = 120;

// In the in-memory file system; the page offers it as a download.
constexpr const char* recording_path = "/kestrix-session.keys";

struct Game {
    GameSession session;
    web_page::FramePacing pacing;
    std::string text;  // what the last call returning text returned
};

Game& game() {
    static Game g;
    return g;
}

bool animation_frame(double now_ms, void*) {
    Game& g = game();
    if (!web_page::update_due(g.pacing, now_ms)) return true;
    game_pass(g.session, read_input_sample(), take_pause_controls());
    return true;
}

}  // namespace

extern "C" {

/// 1 while the game is paused, else 0.
KESTRIX_KEEP int kestrix_paused() { return game().session.pause.paused ? 1 : 0; }

/// Ends the recording with its end line and returns the file's path in the
/// in-memory file system, or "" when nothing was recorded. The game goes
/// on, no longer recorded.
KESTRIX_KEEP const char* kestrix_finish_recording() {
    Game& g = game();
    if (!g.session.recorder.recording()) return "";
    g.session.recorder.finish();
    return recording_path;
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
    // The first pass runs now rather than at the first animation callback,
    // which a hidden or busy page may not get for a long time: the game is
    // on the canvas as soon as it has started.
    animation_frame(PageClockMs(), nullptr);
    RunOnAnimationFrames(animation_frame, nullptr);
    return 0;
}
