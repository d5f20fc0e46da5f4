// F12: the frame being drawn, saved as a PNG in the working directory.

#include <SDL_image.h>

#include <filesystem>

#include "platform/sdl/log.h"
#include "platform/sdl/screenshot_name.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

void save_screenshot() {
    State& s = state();
    // The frame as drawn: the size the rules and the draw were given.
    const int width = s.screen.width, height = s.screen.height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log_warning("SCREENSHOT: no memory for the picture: %s", SDL_GetError());
        return;
    }
    s.next_screenshot = next_free_screenshot(s.next_screenshot, [](const std::string& name) {
        std::error_code error;
        return std::filesystem::exists(name, error);
    });
    const std::string name = screenshot_name(s.next_screenshot);
    const SDL_Rect frame{0, 0, width, height};
    const bool read = SDL_RenderReadPixels(s.renderer, &frame, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                           surface->pitch) == 0;
    if (read && IMG_SavePNG(surface, name.c_str()) == 0) {
        log_info("SCREENSHOT: saved [%s]", name.c_str());
        ++s.next_screenshot;
    } else {
        log_warning("SCREENSHOT: [%s] could not be saved: %s", name.c_str(), SDL_GetError());
    }
    SDL_FreeSurface(surface);
}

}  // namespace sdl_backend
