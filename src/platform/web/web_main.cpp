// Kestrix in a browser page: start-up, then one pass of the frame loop per
// animation callback that has an update due, recording the session as a key
// script in the in-memory file system. The page calls the functions below
// (index.html): pause, save the recording, read the world's state.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "frame.h"
#include "platform/platform.h"
#include "platform/web/frame_pacing.h"
#include "replay/recorder.h"
#include "replay/state_block.h"

namespace {

// In the in-memory file system; the page offers it as a download.
constexpr const char* recording_path = "/kestrix-session.keys";

struct Game {
    World world;
    InputTracker input;
    Recorder recorder;
    web_backend::FramePacing pacing;
    bool paused = false;
    std::string text;  // what the last call returning text returned
};

Game& game() {
    static Game g;
    return g;
}

EM_BOOL animation_frame(double now_ms, void*) {
    Game& g = game();
    if (g.paused || !web_backend::update_due(g.pacing, now_ms)) return EM_TRUE;
    const InputSample sample = read_input_sample();
    g.recorder.record(sample);
    frame_pass(g.world, g.input.next(sample));
    return EM_TRUE;
}

}  // namespace

extern "C" {

/// Stops (1) or restarts (0) the updates; the picture stays as it was.
EMSCRIPTEN_KEEPALIVE void kestrix_set_paused(int paused) {
    Game& g = game();
    g.paused = paused != 0;
    g.pacing = web_backend::FramePacing{};  // a pause is not made up for either
}

EMSCRIPTEN_KEEPALIVE int kestrix_paused() { return game().paused ? 1 : 0; }

/// Ends the recording with its end line and returns the file's path in the
/// in-memory file system, or "" when nothing was recorded. The game goes
/// on, no longer recorded.
EMSCRIPTEN_KEEPALIVE const char* kestrix_finish_recording() {
    Game& g = game();
    if (!g.recorder.recording()) return "";
    g.recorder.finish();
    return recording_path;
}

/// The world as kestrix-sim --final-state writes it.
EMSCRIPTEN_KEEPALIVE const char* kestrix_state_block() {
    Game& g = game();
    g.text = state_block(g.world);
    return g.text.c_str();
}
}

int main() {
    Game& g = game();
    SetAssetFolder("/assets");
    g.recorder = record_to_file(recording_path);
    start_up(g.world);
    emscripten_request_animation_frame_loop(animation_frame, nullptr);
    return 0;
}
