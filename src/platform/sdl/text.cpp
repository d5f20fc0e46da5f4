// Labels drawn in the counter's font (rendered on each draw: labels are
// rare and short), or in the built-in pixel font when there is no font.

#include <string>

#include "platform/sdl/pixel_font.h"
#include "platform/sdl/sdl_state.h"

namespace {

// Cells of three pixels, as the counter's.
constexpr int cell = 3;

// Null for a missing font, an empty string or a failed rendering; DrawText then draws nothing.
// Otherwise the caller owns the surface and must free it.
SDL_Surface* render(const char* text, Color colour) {
    TTF_Font* font = sdl_backend::state().fps_label.font;
    if (font == nullptr || *text == '\0') return nullptr;
    return TTF_RenderUTF8_Blended(font, text, SDL_Color{colour.r, colour.g, colour.b, colour.a});
}

}  // namespace

void DrawText(const char* text, int x, int y, Color color) {
    const sdl_backend::State& s = sdl_backend::state();
    if (s.renderer == nullptr) return;
    if (s.fps_label.font == nullptr) {
        // With blending off the squares replace the pixels beneath them, so color.a does not make
        // them translucent.
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(s.renderer, color.r, color.g, color.b, color.a);
        for (const sdl_backend::PixelCell& c : sdl_backend::pixel_text_cells(text)) {
            // For a label at (10, 20), the cell in column 4, row 2 fills the 3 x 3 square at (22,
            // 26).
            const SDL_Rect square{x + c.x * cell, y + c.y * cell, cell, cell};
            SDL_RenderFillRect(s.renderer, &square);
        }
        return;
    }
    SDL_Surface* surface = render(text, color);
    if (surface == nullptr) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(s.renderer, surface);
    // The size is taken before the surface is freed; the texture has its own copy of the pixels.
    const SDL_Rect to{x, y, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture == nullptr) return;
    SDL_RenderCopy(s.renderer, texture, nullptr, &to);
    SDL_DestroyTexture(texture);
}

Vector2 MeasureText(const char* text) {
    TTF_Font* font = sdl_backend::state().fps_label.font;
    if (font == nullptr) {
        // Counts bytes, as pixel_text_cells does, and includes the blank column after the last
        // glyph: "FPS" measures 3 * 4 * 3 = 36 wide and 15 high.
        const int glyphs = static_cast<int>(std::string(text).size());
        return Vector2{static_cast<float>(glyphs * (sdl_backend::pixel_glyph_width + 1) * cell),
                       static_cast<float>(sdl_backend::pixel_glyph_height * cell)};
    }
    int width = 0, height = 0;
    TTF_SizeUTF8(font, text, &width, &height);
    return Vector2{static_cast<float>(width), static_cast<float>(height)};
}
