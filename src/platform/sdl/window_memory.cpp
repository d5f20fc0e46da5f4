// The window's start state (from the settings or the last session) and its
// state at the end, to be remembered.

#include <algorithm>

#include "platform/desktop.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

void note_window_size() {
    State& s = state();
    if (s.window == nullptr || (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    SDL_GetWindowSize(s.window, &s.windowed_size.width, &s.windowed_size.height);
}

}  // namespace sdl_backend

void SetWindowStart(const WindowState& start) { sdl_backend::state().window_start = start; }

WindowState GetWindowState() {
    const sdl_backend::State& s = sdl_backend::state();
    WindowState now;
    if (s.window == nullptr) return now;
    now.fullscreen = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (s.windowed_size.width > 0 && s.windowed_size.height > 0) {
        now.width = s.windowed_size.width;
        now.height = s.windowed_size.height;
    }
    return now;
}

namespace sdl_backend {

ScreenSize opening_size(ScreenSize asked, bool& full_screen) {
    State& s = state();
    ScreenSize size = asked;
    if (s.window_start) {
        size = ScreenSize{s.window_start->width, s.window_start->height};
        if (s.window_start->fullscreen) full_screen = true;
        // A size remembered on a larger display is cut to this one.
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            size = ScreenSize{std::min(size.width, usable.w), std::min(size.height, usable.h)};
        }
    }
    s.windowed_size = size;
    return size;
}

}  // namespace sdl_backend
