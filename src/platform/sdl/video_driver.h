#pragma once
// Whether the video driver SDL settled on shows anything to a person.

#include <strings.h>

#include <cstring>

namespace sdl_backend {

/// With no display SDL quietly falls back to a driver that draws into
/// memory; such a window is invisible, so it counts as a display only when
/// the user asked for that driver by name (SDL_VIDEODRIVER, `requested`,
/// may be null or a comma-separated list).
inline bool is_visible_display(const char* driver, const char* requested) {
    if (driver == nullptr) return false;
    const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    if (!invisible) return true;
    if (requested == nullptr) return false;
    const std::size_t length = std::strlen(driver);
    for (const char* p = requested; *p != '\0';) {
        const char* end = std::strchr(p, ',');
        const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (n == length && strncasecmp(p, driver, n) == 0) return true;
        if (end == nullptr) break;
        p = end + 1;
    }
    return false;
}

}  // namespace sdl_backend
