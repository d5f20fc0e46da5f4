// The page's clock and animation callbacks for the browser's program
// (platform/web.h), over emscripten's HTML5 API.

#include <emscripten/html5.h>

#include "platform/web.h"
#include "platform/web/canvas_glue.h"

namespace {

struct Callback {
    AnimationFrame frame = nullptr;
    void* data = nullptr;
};

EM_BOOL on_animation_frame(double now_ms, void* data) {
    const Callback& callback = *static_cast<Callback*>(data);
    return callback.frame(now_ms, callback.data) ? EM_TRUE : EM_FALSE;
}

}  // namespace

double PageClockMs() { return kx_now(); }

void RunOnAnimationFrames(AnimationFrame frame, void* data) {
    // One loop per program (the game's or the benchmark's): the callback
    // lives as long as the page.
    static Callback callback;
    callback = {frame, data};
    emscripten_request_animation_frame_loop(on_animation_frame, &callback);
}
