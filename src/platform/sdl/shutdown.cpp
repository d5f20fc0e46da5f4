// Closing what the back end opened, in the reverse order of opening: the
// sounds and the audio device, the textures, the font, the pads, the
// renderer and the window, then SDL itself (which also lets go of its
// D-Bus connection). A process that ends without it leaves all of that to
// the system, and a leak checker reports every byte of it.

#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

void close_everything() {
    State& s = state();
    if (s.audio_open) {
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : s.chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        s.audio_open = false;
    }
    s.chunks.clear();
    for (SDL_Texture* texture : s.textures) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    s.textures.clear();
    if (s.fps_label.texture != nullptr) SDL_DestroyTexture(s.fps_label.texture);
    s.fps_label.texture = nullptr;
    s.fps_label.shown = -1;
    if (s.fps_label.font != nullptr) TTF_CloseFont(s.fps_label.font);
    s.fps_label.font = nullptr;
    if (TTF_WasInit() != 0) TTF_Quit();
    s.pads.close_all();
    if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    Mix_Quit();
    SDL_Quit();
}

}  // namespace sdl_backend

void CloseWindow() {
    // The game has left its frame loop: what a quit signal asked for is
    // happening, so the signal's deadline no longer applies.
    sdl_backend::stop_quit_timer();
    sdl_backend::close_everything();
}
