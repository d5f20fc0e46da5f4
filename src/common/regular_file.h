#pragma once
// Files a person names, or may have put where the programs look: the
// settings, the remembered window, user-dirs.dirs, recordings and every
// output file. Each is used only when it is a regular file. The path is
// looked at before anything is opened (opening a device can act on its own),
// opened without blocking (the open of a named pipe waits for its other end)
// and looked at again through the open descriptor, in case the path changed
// in between. A pipe, a folder, a device (/dev/zero reads without end), a
// socket or a loop of links is thus one reason in words, never a wait.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

/// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    /// Hands the descriptor over: the caller closes it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

struct OpenedFile {
    FileDescriptor file;   ///< open on a regular file; else not open
    std::string why;       ///< else why not: "is a named pipe", "No such file or directory", ...
    bool missing = false;  ///< nothing is at the path (a missing folder on the way included)
};

/// The regular file at `path`, opened to read.
OpenedFile open_to_read(const std::string& path);

/// The regular file at `path`, opened to write; made with `mode` (less the
/// umask) when missing. `flags` adds O_TRUNC, O_APPEND or O_EXCL.
OpenedFile open_to_write(const std::string& path, int flags, unsigned mode = 0666);

/// Finds out before a run, not after it, whether `path` can be written as a
/// regular file: "" when it is one that can be opened to write, or nothing
/// is there and a file can be made; else why not. Leaves the path as it
/// was: a file is neither made nor emptied.
std::string output_problem(const std::string& path);

struct FileText {
    std::optional<std::string> text;  ///< the whole file, when it could be read
    std::string why;                  ///< else why not, as OpenedFile says it, or "is larger than 1 MiB"
    bool missing = false;             ///< nothing is at the path
};

/// The whole of the regular file at `path` when it holds at most `limit`
/// bytes; no more than `limit` + 1 bytes are ever read.
FileText read_small_file(const std::string& path, std::size_t limit);
