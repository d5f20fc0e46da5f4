/*
 * Uses a file's existence as the memory of a first start: when it is found nothing is written, and
 * when it is absent it is created, the start counting as first even if that fails.
 */
#include "settings/first_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

FirstStart note_first_start(const std::filesystem::path& marker) {
    struct stat status {};
    // lstat does not follow links, so a dangling link at the marker counts as present too.
    if (::lstat(marker.c_str(), &status) == 0) return {};
    const auto warning = [&](const std::string& why) {
        return FirstStart{true, "STATE: [" + marker.string() + "] could not be written: " + why +
                                    "; the card of the controls shows again at the next start"};
    };
    std::error_code error;
    std::filesystem::create_directories(marker.parent_path(), error);
    if (error) return warning(error.message());
    // Empty, so it is whole as soon as it exists.
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return warning(std::strerror(errno));
    ::close(fd);
    return {true, ""};
}
