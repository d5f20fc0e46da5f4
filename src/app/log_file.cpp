#include "app/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

// One of the two streams: where its text went before, and the part of a
// line not ended yet.
struct Tee {
    int fd = -1;
    std::string partial;
};

struct Log {
    int fd = -1;
    int warnings = 0;
    Tee out{STDOUT_FILENO, {}};
    Tee err{STDERR_FILENO, {}};
};

Log& the_log() {
    static Log l;
    return l;
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void note_line(const std::string& line) {
    if (!is_log_line(line)) return;
    Log& log = the_log();
    if (line.starts_with("WARNING: ")) ++log.warnings;
    const std::string whole = line + "\n";
    if (log.fd >= 0) write_all(log.fd, whole.data(), whole.size());
}

// The stream's text goes where it went before, whole; each line ended is
// looked at once.
ssize_t tee_write(void* cookie, const char* data, std::size_t size) {
    Tee& tee = *static_cast<Tee*>(cookie);
    if (!write_all(tee.fd, data, size)) return -1;
    for (const std::string& line : take_lines(tee.partial, std::string_view(data, size))) note_line(line);
    return static_cast<ssize_t>(size);
}

// Line-buffered, so each line is looked at (and logged) as soon as it ends.
FILE* tee_stream(Tee& tee) {
    cookie_io_functions_t functions{};
    functions.write = tee_write;
    FILE* stream = fopencookie(&tee, "w", functions);
    if (stream != nullptr) std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
    return stream;
}

}  // namespace

bool is_log_line(std::string_view line) {
    return line.starts_with("INFO: ") || line.starts_with("WARNING: ") || line.starts_with("ERROR: ");
}

std::vector<std::string> take_lines(std::string& partial, std::string_view text) {
    partial.append(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = partial.find('\n'); end != std::string::npos; end = partial.find('\n', start)) {
        lines.push_back(partial.substr(start, end - start));
        start = end + 1;
    }
    partial.erase(0, start);
    return lines;
}

LogFile open_log_file(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return {-1, error.message()};
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) return {-1, "it is not a regular file"};
        const std::string kept = path.string() + ".1";
        if (::rename(path.c_str(), kept.c_str()) != 0) return {-1, std::strerror(errno)};
    }
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return {-1, std::strerror(errno)};
    return {fd, ""};
}

std::string start_log(const std::filesystem::path& path) {
    const LogFile file = path.empty() ? LogFile{} : open_log_file(path);
    Log& log = the_log();
    log.fd = file.fd;
    std::fflush(stdout);
    std::fflush(stderr);
    // The C library lets its standard streams be replaced: everything the
    // game and its libraries print through them passes here from now on.
    if (FILE* out = tee_stream(log.out)) stdout = out;
    if (FILE* err = tee_stream(log.err)) stderr = err;
    return file.failure;
}

int logged_warnings() { return the_log().warnings; }
