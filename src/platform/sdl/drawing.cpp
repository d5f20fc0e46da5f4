// The frame: clearing, shapes and textures, presenting.

#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

void set_draw_colour(SDL_Renderer* renderer, Color colour) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
}

SDL_Texture* find_texture(std::uint32_t id) {
    const State& s = state();
    if (id == 0 || id > s.textures.size()) return nullptr;
    return s.textures[id - 1];
}

void poll_events() {
    state().keys.begin_poll();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle_event(event);
    read_screen_size();
}

}  // namespace

// The game draws in the renderer's output pixels, at scale 1: the size it
// is given is that output's.
void read_screen_size() {
    State& s = state();
    int width = 0, height = 0;
    if (s.renderer == nullptr || SDL_GetRendererOutputSize(s.renderer, &width, &height) != 0) return;
    // A window with nothing to draw on (minimised, on the way to a new
    // size) keeps the last size it had.
    if (width <= 0 || height <= 0) return;
    s.screen = ScreenSize{width, height};
}

}  // namespace sdl_backend

using sdl_backend::state;

void ClearBackground(Color color) { state().clear_color = color; }

void BeginDrawing() {
    sdl_backend::State& s = state();
    if (s.renderer == nullptr) return;
    // The first frame starts here; each later one where the last one ended.
    if (s.frame_start == 0) s.frame_start = sdl_backend::monotonic_now();
    const Color c = s.clear_color;
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(s.renderer);
}

void EndDrawing() {
    sdl_backend::State& s = state();
    if (s.renderer == nullptr) return;
    // Every press a picture of its own, however quick the presses.
    for (; s.screenshots_requested > 0; --s.screenshots_requested) sdl_backend::save_screenshot();
    SDL_RenderPresent(s.renderer);
    sdl_backend::poll_events();
    sdl_backend::wait_for_frame_end();
}

void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                    Color tint) {
    SDL_Texture* t = sdl_backend::find_texture(texture.id);
    if (t == nullptr || state().renderer == nullptr) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    const SDL_Rect from{source.x, source.y, source.width, source.height};
    // The origin is the point of the destination placed at (dest.x, dest.y)
    // and the centre of the rotation.
    const SDL_FRect to{static_cast<float>(dest.x) - origin.x, static_cast<float>(dest.y) - origin.y,
                       static_cast<float>(dest.width), static_cast<float>(dest.height)};
    // Every sprite of the game is unrotated: the plain copy is a blit in the
    // software renderer, where the rotating one transforms a surface per call.
    if (rotation == 0.0f) {
        SDL_RenderCopyF(state().renderer, t, &from, &to);
        return;
    }
    const SDL_FPoint centre{origin.x, origin.y};
    SDL_RenderCopyExF(state().renderer, t, &from, &to, rotation, &centre, SDL_FLIP_NONE);
}

void DrawRectangle(int x, int y, int width, int height, Color color) {
    SDL_Renderer* renderer = state().renderer;
    if (renderer == nullptr || width <= 0 || height <= 0) return;
    sdl_backend::set_draw_colour(renderer, color);
    const SDL_Rect rect{x, y, width, height};
    SDL_RenderFillRect(renderer, &rect);
}

void DrawRectangleLines(int x, int y, int width, int height, Color color) {
    SDL_Renderer* renderer = state().renderer;
    if (renderer == nullptr || width <= 0 || height <= 0) return;
    sdl_backend::set_draw_colour(renderer, color);
    const SDL_Rect rect{x, y, width, height};
    SDL_RenderDrawRect(renderer, &rect);
}
