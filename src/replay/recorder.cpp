/*
 * Turns the input sample of each update into script lines, gathers them in memory and appends them
 * to a file in batches. Beside the text it keeps, for each update that wrote lines, their byte
 * offset and the sample before them, which lets cut_back() undo later updates in memory and on
 * disk. An open descriptor is what marks it as recording: finishing or a failure closes it, and
 * later calls then do nothing.
 */
#include "replay/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/regular_file.h"
#include "replay/key_script.h"

void warn_unrecorded(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "WARNING: REPLAY: cannot record to %s: %s; the game plays on unrecorded\n",
                 path.c_str(), reason.c_str());
}

Recorder record_to_file(const std::string& path) {
    OpenedFile opened = open_to_write(path, O_TRUNC, 0644);
    if (!opened.file) {
        warn_unrecorded(path, opened.why);
        return Recorder();
    }
    // release() gives the descriptor up to the recorder, which closes it from now on.
    return Recorder(opened.file.release(), path);
}

Recorder::Recorder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

// The source's descriptor becomes -1, so its destructor does not close the file taken over here.
Recorder::Recorder(Recorder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      last_(other.last_),
      updates_(other.updates_),
      pending_(std::move(other.pending_)),
      length_(other.length_),
      lines_(std::move(other.lines_)) {}

Recorder& Recorder::operator=(Recorder&& other) noexcept {
    if (this != &other) {
        // Closes this recorder's own file before its descriptor is overwritten; lines still
        // pending for it are dropped.
        close_file();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        last_ = other.last_;
        updates_ = other.updates_;
        pending_ = std::move(other.pending_);
        length_ = other.length_;
        lines_ = std::move(other.lines_);
    }
    return *this;
}

Recorder::~Recorder() { close_file(); }

void Recorder::record(const InputSample& sample) {
    if (!recording()) return;
    const std::string at = std::to_string(updates_) + " ";
    // Must run before the lines are added and `last_` changes: it notes the offset where they will
    // start and the sample to go back to. With 100 bytes written and 20 pending, that offset is
    // 120.
    if (sample != last_)
        lines_.push_back({updates_, length_ + static_cast<std::int64_t>(pending_.size()), last_});
    if (sample.screen != last_.screen) {
        pending_ += at + "size " + std::to_string(sample.screen.width) + " " +
                    std::to_string(sample.screen.height) + "\n";
    }
    if (sample.held != last_.held) pending_ += at + keys_word(sample.held) + "\n";
    last_ = sample;
    ++updates_;
    if (updates_ % updates_per_flush == 0) write_pending();
}

void Recorder::flush() {
    if (recording()) write_pending();
}

void Recorder::finish() {
    if (!recording()) return;
    pending_ += std::to_string(updates_) + " end\n";
    write_pending();
    close_file();
}

void Recorder::cut_back(std::uint64_t updates) {
    if (!recording() || updates >= updates_) return;
    // Entries are in increasing order of update, so a binary search works. With entries at 0, 40
    // and 90, cut_back(40) drops those at 40 and 90, since the updates kept are 0 to 39.
    const auto first =
        std::lower_bound(lines_.begin(), lines_.end(), updates,
                         [](const LinesOf& lines, std::uint64_t u) { return lines.update < u; });
    if (first != lines_.end()) {
        const std::int64_t cut = first->start;
        last_ = first->before;
        lines_.erase(first, lines_.end());
        // The cut lies within the pending text, so the file is left alone.
        if (cut >= length_) {
            pending_.resize(static_cast<std::size_t>(cut - length_));
        } else {
            // What is pending follows the cut: it goes too.
            pending_.clear();
            // ftruncate does not move the file offset; without the seek the next write would leave
            // a gap of zero bytes.
            if (::ftruncate(fd_, static_cast<off_t>(cut)) != 0 ||
                ::lseek(fd_, static_cast<off_t>(cut), SEEK_SET) < 0) {
                fail(errno);
                return;
            }
            length_ = cut;
        }
    }
    updates_ = updates;
}

void Recorder::write_pending() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so a full disk is reported in its place.
            fail(n < 0 ? errno : ENOSPC);
            return;
        }
        done += static_cast<std::size_t>(n);
    }
    // Grows only once everything is written, so after a failure fail() can cut the file back to
    // whole lines.
    length_ += static_cast<std::int64_t>(done);
    pending_.clear();
}

// Cuts off any part of a line the failed write left, so the file still
// reads as a script, then stops recording.
void Recorder::fail(int error) {
    // Should the cut fail too, the warning below still says why recording stopped.
    [[maybe_unused]] const int cut = ::ftruncate(fd_, static_cast<off_t>(length_));
    warn_unrecorded(path_, std::strerror(error));
    pending_.clear();
    close_file();
}

void Recorder::close_file() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
