// The screenshot key: the frame being drawn, saved as a PNG in the
// screenshot folder (made when needed) under the date and time.

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/sdl/log.h"
#include "platform/sdl/screenshot_name.h"
#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

// A new, empty file in `folder` for the picture to be written to, under a
// name no other picture has. Made with the mode a new file gets from the
// user's umask, as every other program's pictures are (mkstemp's would be
// 0600). Empty, with errno set, when it cannot be made.
std::filesystem::path new_temporary(const std::filesystem::path& folder) {
    static unsigned made = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path =
            folder / (".kestrix_screenshot_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

// Writes the picture to a temporary file in `folder`; its path, or empty
// after a WARNING. That the folder cannot be written is said once a
// session: each press after would only say it again.
std::filesystem::path write_picture(SDL_Surface* surface, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path temporary = error ? std::filesystem::path() : new_temporary(folder);
    if (temporary.empty()) {
        bool& warned = state().screenshot_folder_warned;
        if (!warned) {
            log_warning("SCREENSHOT: no picture can be saved in [%s]: %s", folder.c_str(),
                        error ? error.message().c_str() : std::strerror(errno));
        }
        warned = true;
        return {};
    }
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
