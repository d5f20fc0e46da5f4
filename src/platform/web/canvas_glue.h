#pragma once
// The JavaScript half of the browser back end, called from C++: a Canvas 2D
// context for drawing, the browser's image decoder for pictures and Web
// Audio for sounds. For the canvas renderer, pictures are decoded
// asynchronously from the bytes of their files, and so are sounds; until one
// is ready, drawing or playing it does nothing.

extern "C" {
/// Finds the page's canvas (id "canvas") and its 2D context.
void kx_canvas_open();
/// 1 when the page asks for the canvas's own drawing (?renderer=canvas),
/// else 0: the frame is composed in WebAssembly and presented whole.
int kx_renderer_is_canvas();
/// The canvas's size on the page, in page pixels, as width * 65536 + height.
int kx_canvas_size();
/// Fits the canvas's pixels to its size on the page times the display's
/// pixel ratio (the canvas renderer; a resize clears the canvas).
void kx_canvas_fit();
/// Puts the w x h frame at `pixels` (bytes R, G, B, A) on the canvas,
/// making the canvas's pixels that size first when they are not.
void kx_frame_present(const void* pixels, int w, int h);
/// Draws `text` as kx_canvas_text does, at (0, 0) of a w x h picture at
/// `pixels` (bytes R, G, B, A).
void kx_text_pixels(const char* text, int r, int g, int b, int a, int w, int h, void* pixels);
void kx_canvas_clear(int r, int g, int b, int a);
void kx_canvas_image(int id, int sx, int sy, int sw, int sh, float dx, float dy, float dw, float dh, float ox,
                     float oy, float rotation, int r, int g, int b, int a);
void kx_canvas_rect(int x, int y, int w, int h, int r, int g, int b, int a, int outline);
void kx_canvas_text(const char* text, int x, int y, int r, int g, int b, int a);
/// The width in page pixels kx_canvas_text gives `text`.
int kx_canvas_text_width(const char* text);
/// Starts decoding the PNG file at `path` (in the in-memory file system) as
/// picture `id`.
void kx_image_decode(int id, const char* path);
/// Makes the audio context; it starts at the first key press or click.
void kx_audio_open();
/// Starts decoding the wave file at `path` as sound `id`.
void kx_sound_decode(int id, const char* path);
void kx_sound_play(int id);
/// Milliseconds on the page's clock (performance.now()).
double kx_now();
}
