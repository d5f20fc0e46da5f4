#pragma once
// Records a session as it is played: the sample each update reads, written
// as a key script (see replay/key_script.h), so that kestrix-sim and a
// replay play it again exactly.
//
// A line is written only when the held keys or the screen size change. The
// lines are written out every updates_per_flush updates, and only whole
// lines, so a process killed at any moment leaves a valid script that lacks
// at most the last second of play; finish() adds the end line with the
// number of updates. cut_back() takes the recording back to an earlier
// update, on disk too, for a game taken back there. When the file cannot be opened or written, one WARNING
// goes to standard error and recording stops; the game goes on.

#include <cstdint>
#include <string>
#include <vector>

#include "input/update_input.h"

/// One second of play at 60 updates a second.
inline constexpr std::uint64_t updates_per_flush = 60;

class Recorder {
public:
    /// Records nothing.
    Recorder() = default;
    /// Records into `fd`, a file opened for writing and empty, named `path`
    /// in messages. Takes the descriptor over.
    Recorder(int fd, std::string path);
    Recorder(Recorder&& other) noexcept;
    Recorder& operator=(Recorder&& other) noexcept;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    /// Closes the file as it stands, without the end line.
    ~Recorder();

    bool recording() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    /// Updates recorded so far.
    std::uint64_t updates() const { return updates_; }

    /// Adds what the next update reads. Call once before each update.
    void record(const InputSample& sample);
    /// Writes out every line recorded so far.
    void flush();
    /// Writes the end line and closes the file; records nothing after.
    void finish();
    /// Goes back to the moment after `updates` updates (when fewer than
    /// that are recorded, nothing changes): the lines of every later update
    /// are forgotten, those on disk cut off with one truncation at the end
    /// of the last line kept (so a process killed at any moment leaves
    /// whole lines), and the next record() is update `updates`'s, as if the
    /// later ones had never been played.
    void cut_back(std::uint64_t updates);

private:
    void write_pending();
    void fail(int error);
    void close_file();

    int fd_ = -1;
    std::string path_;
    InputSample last_;
    std::uint64_t updates_ = 0;
    std::string pending_;      // whole lines not yet written
    std::int64_t length_ = 0;  // the file's length after the last whole write
    // Each update that wrote lines: where they start in the recording
    // (written or pending) and the sample of the update before, what
    // cut_back goes back to.
    struct LinesOf {
        std::uint64_t update;
        std::int64_t start;
        InputSample before;
    };
    std::vector<LinesOf> lines_;
};

/// A recorder on the regular file at `path`, created or emptied. When it
/// cannot be opened, or is no regular file (a named pipe would hold the
/// game up): one WARNING, and a recorder that records nothing.
Recorder record_to_file(const std::string& path);

/// Prints the one warning of a recording that cannot go on.
void warn_unrecorded(const std::string& path, const std::string& reason);
