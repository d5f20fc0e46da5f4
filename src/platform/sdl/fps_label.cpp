// The frames-per-second counter. The text is rendered into a texture only
// when the number changes, about once a second.

#include <string>

#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

void render_label(State& s) {
    FpsLabel& label = s.fps_label;
    if (label.texture != nullptr) SDL_DestroyTexture(label.texture);
    label.texture = nullptr;
    label.shown = s.fps.value;
    const std::string text = fps_text(s.fps.value);
    const SDL_Color lime{LIME.r, LIME.g, LIME.b, LIME.a};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(label.font, text.c_str(), lime);
    if (surface == nullptr) return;
    label.texture = SDL_CreateTextureFromSurface(s.renderer, surface);
    label.width = surface->w;
    label.height = surface->h;
    SDL_FreeSurface(surface);
}

}  // namespace

}  // namespace sdl_backend

void DrawFPS(int x, int y) {
    sdl_backend::State& s = sdl_backend::state();
    if (s.renderer == nullptr || s.fps_label.font == nullptr) return;
    if (s.fps_label.shown != s.fps.value) sdl_backend::render_label(s);
    if (s.fps_label.texture == nullptr) return;
    const SDL_Rect to{x, y, s.fps_label.width, s.fps_label.height};
    SDL_RenderCopy(s.renderer, s.fps_label.texture, nullptr, &to);
}
