#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

OpenedFile refused(int error) { return {FileDescriptor{}, std::strerror(error), error == ENOENT}; }

OpenedFile refused(const std::string& why) { return {FileDescriptor{}, why, false}; }

// Opens `path` with `flags` when it is a regular file, or (with O_CREAT)
// when nothing is there yet.
OpenedFile open_regular(const std::string& path, int flags, unsigned mode) {
    struct stat seen {};
    if (::stat(path.c_str(), &seen) == 0) {
        if (!S_ISREG(seen.st_mode)) return refused(kind_of(seen.st_mode));
    } else if (errno != ENOENT || (flags & O_CREAT) == 0) {
        return refused(errno);
    }
    // O_NONBLOCK changes nothing for a regular file; it keeps the open of a
    // pipe put in its place meanwhile from waiting.
    FileDescriptor file(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode));
    if (!file) return refused(errno);
    if (::fstat(file.get(), &seen) != 0) return refused(errno);
    if (!S_ISREG(seen.st_mode)) return refused(kind_of(seen.st_mode));
    return {std::move(file), "", false};
}

std::string size_text(std::size_t bytes) {
    constexpr std::size_t mib = std::size_t{1} << 20;
    if (bytes % mib == 0) return std::to_string(bytes / mib) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

OpenedFile open_to_read(const std::string& path) { return open_regular(path, O_RDONLY, 0); }

OpenedFile open_to_write(const std::string& path, int flags, unsigned mode) {
    return open_regular(path, O_WRONLY | O_CREAT | flags, mode);
}

std::string output_problem(const std::string& path) {
    struct stat seen {};
    if (::stat(path.c_str(), &seen) == 0) return open_regular(path, O_WRONLY, 0).why;
    if (errno != ENOENT) return std::strerror(errno);
    // Made here only to learn that it can be (O_EXCL makes a regular file
    // or nothing), then taken away again.
    const FileDescriptor made(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (made) {
        ::unlink(path.c_str());
        return "";
    }
    // A link to nowhere, or a file made meanwhile: the open for the writing
    // itself decides.
    return errno == EEXIST ? "" : std::strerror(errno);
}

FileText read_small_file(const std::string& path, std::size_t limit) {
    const OpenedFile opened = open_to_read(path);
    if (!opened.file) return {std::nullopt, opened.why, opened.missing};
    const std::string too_large = "is larger than " + size_text(limit);
    struct stat seen {};
    if (::fstat(opened.file.get(), &seen) == 0 && static_cast<std::size_t>(seen.st_size) > limit)
        return {std::nullopt, too_large, false};
    // The size seen may change while the file is read: read one byte past
    // the limit at most.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= limit) {
        const std::size_t room = std::min(sizeof chunk, limit + 1 - text.size());
        const ssize_t n = ::read(opened.file.get(), chunk, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {std::nullopt, std::strerror(errno), false};
        if (n == 0) return {std::move(text), "", false};
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return {std::nullopt, too_large, false};
}
