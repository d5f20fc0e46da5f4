// The frames-per-second counter. The text is rendered into a texture only
// when the number changes, about once a second; without a font it is drawn
// in the built-in pixel font.

#include <string>

#include "platform/sdl/pixel_font.h"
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

// Cells of three pixels: the text is 15 pixels high, like the font's digits.
void draw_pixel_label(const State& s, int x, int y) {
    constexpr int cell = 3;
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, LIME.r, LIME.g, LIME.b, LIME.a);
    for (const PixelCell& c : pixel_text_cells(fps_text(s.fps.value))) {
        const SDL_Rect square{x + c.x * cell, y + 2 + c.y * cell, cell, cell};
        SDL_RenderFillRect(s.renderer, &square);
    }
}

}  // namespace

}  // namespace sdl_backend

void DrawFPS(int x, int y) {
    sdl_backend::State& s = sdl_backend::state();
    if (s.renderer == nullptr) return;
    if (s.fps_label.font == nullptr) {
        sdl_backend::draw_pixel_label(s, x, y);
        return;
    }
    if (s.fps_label.shown != s.fps.value) sdl_backend::render_label(s);
    if (s.fps_label.texture == nullptr) return;
    const SDL_Rect to{x, y, s.fps_label.width, s.fps_label.height};
    SDL_RenderCopy(s.renderer, s.fps_label.texture, nullptr, &to);
}
