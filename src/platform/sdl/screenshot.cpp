// The screenshot key: the frame being drawn, saved as a PNG in the
// screenshot folder (made when needed) under the date and time.

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/sdl/log.h"
#include "platform/sdl/screenshot_name.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

// Writes the picture to a temporary file in `folder`; its path, or empty
// after one WARNING.
std::filesystem::path write_picture(SDL_Surface* surface, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string temporary = (folder / ".kestrix_screenshot_XXXXXX").string();
    const int fd = error ? -1 : ::mkstemp(temporary.data());
    if (fd < 0) {
        log_warning("SCREENSHOT: no picture can be saved in [%s]: %s", folder.c_str(),
                    error ? error.message().c_str() : std::strerror(errno));
        return {};
    }
    ::close(fd);
    if (IMG_SavePNG(surface, temporary.c_str()) != 0) {
        log_warning("SCREENSHOT: the picture could not be saved in [%s]: %s", folder.c_str(), SDL_GetError());
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

}  // namespace

void save_screenshot() {
    State& s = state();
    // The frame as drawn: the size the rules and the draw were given.
    const int width = s.screen.width, height = s.screen.height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log_warning("SCREENSHOT: no memory for the picture: %s", SDL_GetError());
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm taken{};
    localtime_r(&now, &taken);
    const std::filesystem::path folder = s.screenshot_folder.empty() ? "." : s.screenshot_folder;
    const SDL_Rect frame{0, 0, width, height};
    if (SDL_RenderReadPixels(s.renderer, &frame, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) !=
        0) {
        log_warning("SCREENSHOT: the frame could not be read: %s", SDL_GetError());
    } else if (const std::filesystem::path written = write_picture(surface, folder); !written.empty()) {
        const std::filesystem::path name = claim_screenshot_name(folder, written, taken);
        if (!name.empty()) {
            std::error_code error;
            const std::filesystem::path full = std::filesystem::absolute(name, error);
            log_info("SCREENSHOT: saved [%s]", (error ? name : full).c_str());
        } else {
            log_warning("SCREENSHOT: no free name in [%s]: %s", folder.c_str(), std::strerror(errno));
            ::unlink(written.c_str());
        }
    }
    SDL_FreeSurface(surface);
}

}  // namespace sdl_backend
