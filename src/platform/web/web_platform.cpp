// platform.h in a browser page: window and keyboard from the page; each
// frame composed in WebAssembly and put on the canvas whole
// (composed_frame.h), or, with ?renderer=canvas, drawn call by call on a 2D
// canvas with pictures decoded by the browser; sounds decoded by the
// browser. The frame loop (web_main.cpp) is driven by the page's animation
// callback, which paces it, so EndDrawing does not wait.

#include <cstdio>
#include <optional>

#include "platform/asset_path.h"
#include "platform/headless/file_probe.h"
#include "platform/platform.h"
#include "platform/web/canvas_glue.h"
#include "platform/web/composed_frame.h"
#include "platform/web/web_state.h"

namespace web_backend {

State& state() {
    static State s;
    return s;
}

void poll_canvas_size() {
    const int packed = kx_canvas_size();
    state().screen = ScreenSize{packed / 65536, packed % 65536};
}

namespace {

bool canvas_renderer() { return state().canvas_renderer; }

}  // namespace

}  // namespace web_backend

using web_backend::canvas_renderer;
using web_backend::state;

void SetConfigFlags(std::uint8_t) {}

void InitWindow(int, int, const char* title) {
    kx_canvas_open();
    state().canvas_renderer = kx_renderer_is_canvas() != 0;
    std::printf("Kestrix renderer: %s\n", canvas_renderer()
                                              ? "canvas (each sprite drawn by the 2D canvas)"
                                              : "framebuffer (the frame composed in WebAssembly)");
    std::fflush(stdout);
    web_backend::poll_canvas_size();
    web_backend::listen_to_page();
    (void)title;
}

void InitAudioDevice() { kx_audio_open(); }
void SetTargetFPS(int) {}
bool WindowShouldClose() { return false; }
void CloseWindow() {}
int GetScreenWidth() { return state().screen.width; }
int GetScreenHeight() { return state().screen.height; }

void ClearBackground(Color color) { state().clear_color = color; }

// The canvas is fitted before the frame is drawn: a resize clears it, and
// one after the drawing would leave it black until the next frame.
void BeginDrawing() {
    const Color c = state().clear_color;
    if (!canvas_renderer()) {
        web_backend::compose_begin(state().screen, c);
        return;
    }
    kx_canvas_fit();
    kx_canvas_clear(c.r, c.g, c.b, c.a);
}

void EndDrawing() {
    if (!canvas_renderer()) web_backend::compose_present();
    web_backend::poll_canvas_size();
    state().fps.count_frame(kx_now() / 1000.0);
}

void DrawFPS(int x, int y) { DrawText(sdl_backend::fps_text(state().fps.value).c_str(), x, y, LIME); }

void DrawText(const char* text, int x, int y, Color color) {
    if (!canvas_renderer()) {
        web_backend::compose_text(text, x, y, color);
        return;
    }
    kx_canvas_text(text, x, y, color.r, color.g, color.b, color.a);
}

// Point size 17 gives lines about 20 pixels high, as in the desktop game.
Vector2 MeasureText(const char* text) {
    return Vector2{static_cast<float>(kx_canvas_text_width(text)), 20.0f};
}

void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                    Color tint) {
    if (texture.id == 0) return;
    if (!canvas_renderer()) {
        web_backend::compose_picture(texture.id, source, dest, origin, rotation, tint);
        return;
    }
    kx_canvas_image(static_cast<int>(texture.id), source.x, source.y, source.width, source.height,
                    static_cast<float>(dest.x), static_cast<float>(dest.y), static_cast<float>(dest.width),
                    static_cast<float>(dest.height), origin.x, origin.y, rotation, tint.r, tint.g, tint.b,
                    tint.a);
}

void DrawRectangle(int x, int y, int width, int height, Color color) {
    if (width <= 0 || height <= 0) return;
    if (!canvas_renderer()) {
        web_backend::compose_rect(x, y, width, height, color, false);
        return;
    }
    kx_canvas_rect(x, y, width, height, color.r, color.g, color.b, color.a, 0);
}

void DrawRectangleLines(int x, int y, int width, int height, Color color) {
    if (width <= 0 || height <= 0) return;
    if (!canvas_renderer()) {
        web_backend::compose_rect(x, y, width, height, color, true);
        return;
    }
    kx_canvas_rect(x, y, width, height, color.r, color.g, color.b, color.a, 1);
}

InputSample read_input_sample() { return InputSample{state().held, state().screen}; }

void SetAssetFolder(const char* folder) { state().asset_folder = folder; }

// The canvas follows the browser's window, which a page cannot resize.
void SetWindowSize(int, int) {}

PauseControls take_pause_controls() {
    const PauseControls controls = state().pause_controls;
    state().pause_controls = PauseControls{};
    return controls;
}

SessionControls take_session_controls() {
    SessionControls controls = state().session_controls;
    state().session_controls = SessionControls{};
    controls.rewind_held = state().rewind_held;
    return controls;
}

ReplayControls take_replay_controls() {
    const ReplayControls controls = state().replay_controls;
    state().replay_controls = ReplayControls{};
    return controls;
}

// The page takes no options, and the browser keeps its own frame timings.
bool RecordFrameTimes(const char*) { return true; }

// The picture is decoded now, by the decoder the simulator uses: for the
// composed frame into its pixels, ready for the first frame; for the
// canvas, for its size, the browser decoding the picture in the background.
Texture2D LoadTexture(const char* file_name) {
    const std::string path = asset_path(state().asset_folder, file_name);
    const std::optional<headless::PictureSize> size =
        canvas_renderer() ? headless::png_size(path)
                          : web_backend::compose_load_picture(state().next_texture_id, path);
    if (!size) return Texture2D{0, 0, 0, 0, 0};
    const std::uint32_t id = state().next_texture_id++;
    if (canvas_renderer()) kx_image_decode(static_cast<int>(id), path.c_str());
    return Texture2D{id, size->width, size->height, 1, 7};
}

Sound LoadSound(const char* file_name) {
    const std::string path = asset_path(state().asset_folder, file_name);
    const std::optional<std::uint16_t> format = headless::wav_format(path);
    if (!format) return Sound{0, 0, 0};
    const std::uint32_t id = state().next_sound_id++;
    kx_sound_decode(static_cast<int>(id), path.c_str());
    return Sound{id, id, *format};
}

void PlaySound(Sound sound) {
    if (sound.source != 0) kx_sound_play(static_cast<int>(sound.source));
}
