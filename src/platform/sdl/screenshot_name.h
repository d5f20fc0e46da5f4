#pragma once
// Names of the screenshots: the date and time they were taken, with a
// number when several fall in the same second; an existing file is never
// overwritten.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace sdl_backend {

/// "kestrix_2026-12-16_10-21-07.png" for the first picture taken at `taken`
/// (local time); "kestrix_2026-12-16_10-21-07_2.png" for the second.
inline std::string screenshot_name(const std::tm& taken, int n = 1) {
    char name[96];
    std::snprintf(name, sizeof name, "kestrix_%04d-%02d-%02d_%02d-%02d-%02d", taken.tm_year + 1900,
                  taken.tm_mon + 1, taken.tm_mday, taken.tm_hour, taken.tm_min, taken.tm_sec);
    std::string text = name;
    if (n > 1) text += "_" + std::to_string(n);
    return text + ".png";
}

/// Gives the finished picture at `written` (a file in `folder`) the first
/// free name for `taken`, and returns that path; an empty path, with errno
/// set, when it cannot. The name is taken with a hard link, which fails
/// rather than replace a file; where the file system has none, a name seen
/// to be free is taken by renaming.
inline std::filesystem::path claim_screenshot_name(const std::filesystem::path& folder,
                                                   const std::filesystem::path& written,
                                                   const std::tm& taken) {
    for (int n = 1; n <= 1000; ++n) {
        const std::filesystem::path name = folder / screenshot_name(taken, n);
        if (::link(written.c_str(), name.c_str()) == 0) {
            ::unlink(written.c_str());
            return name;
        }
        if (errno == EEXIST) continue;
        if (::access(name.c_str(), F_OK) == 0) continue;
        if (errno == ENOENT && ::rename(written.c_str(), name.c_str()) == 0) return name;
        return {};
    }
    errno = EEXIST;
    return {};
}

}  // namespace sdl_backend
