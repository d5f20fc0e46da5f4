#pragma once
// Names of the screenshots F12 saves in the working directory.

#include <cstdio>
#include <string>

namespace sdl_backend {

/// "screenshot000.png", "screenshot001.png", ...
inline std::string screenshot_name(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "screenshot%03d.png", index);
    return name;
}

/// The first index from `from` on whose name is not taken, so that a new run
/// never overwrites the pictures of an earlier one.
template <class Exists>
int next_free_screenshot(int from, Exists exists) {
    int index = from;
    while (exists(screenshot_name(index))) ++index;
    return index;
}

}  // namespace sdl_backend
