// Full screen and back. SDL's own switch only asks the window manager; with
// none (a bare X server) the window keeps its size while SDL reports the
// screen's, and after leaving full screen SDL keeps reporting the screen's
// size for a window that never grew. So the window is also given the
// display's place and size by hand on the way in, and its own again on the
// way out: with or without a window manager the size SDL reports, and so
// the renderer's output size, is the window's real one.

#include "platform/sdl/log.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

bool is_full_screen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void place(SDL_Window* window, const SDL_Rect& where) {
    SDL_SetWindowSize(window, where.w, where.h);
    SDL_SetWindowPosition(window, where.x, where.y);
}

}  // namespace

void enter_full_screen() {
    State& s = state();
    if (s.window == nullptr || is_full_screen(s.window)) return;
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(s.window);
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
        log_warning("WINDOW: full screen could not be switched: %s", SDL_GetError());
        return;
    }
    SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
    SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
    place(s.window, display);
    if (SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log_warning("WINDOW: full screen could not be switched: %s", SDL_GetError());
        place(s.window, s.windowed);
    }
}

void leave_full_screen() {
    State& s = state();
    if (s.window == nullptr || !is_full_screen(s.window)) return;
    if (SDL_SetWindowFullscreen(s.window, 0) != 0) {
        log_warning("WINDOW: full screen could not be switched: %s", SDL_GetError());
        return;
    }
    place(s.window, s.windowed);
}

void toggle_fullscreen() {
    State& s = state();
    if (s.window == nullptr) return;
    if (is_full_screen(s.window)) {
        leave_full_screen();
    } else {
        enter_full_screen();
    }
}

}  // namespace sdl_backend
