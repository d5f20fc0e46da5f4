/*
 * Chooses the session's input and where its recording goes. prepare_session loads a replay and
 * reports the first problem as text, while start_recording later puts a recorder in the session.
 * restart_recording makes the recorder for a game begun again in the same session. Failing to find
 * a folder or a free file name costs a warning and yields an empty Recorder, not an error.
 */
#include "app/session_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/replay_pass.h"
#include "common/regular_file.h"
#include "game/state_block.h"
#include "replay/key_script_file.h"
#include "replay/replay_folder.h"

std::optional<std::filesystem::path> replays_folder_of(const SessionEnvironment& env) {
    return env.replays_folder ? env.replays_folder : replay_folder(env.xdg_data_home, env.home);
}

namespace {

Recorder recorder_for(const GameOptions& options, const SessionEnvironment& env) {
    if (options.record) return record_to_file(*options.record);
    const std::optional<std::filesystem::path> folder = replays_folder_of(env);
    if (!folder) {
        warn_unrecorded("the replays folder", "neither XDG_DATA_HOME nor HOME names an absolute folder");
        return Recorder{};
    }
    return record_session(*folder, env.start, env.replays_kept, env.continued);
}

// The files the session writes, found out now rather than after the
// session: each a regular file that can be written, or none yet.
std::string output_errors(const GameOptions& options) {
    // Only one problem is returned, so a bad recording path hides one with the final state file.
    if (options.record) {
        const std::string problem = output_problem(*options.record);
        if (!problem.empty()) return "cannot write " + *options.record + ": " + problem;
    }
    if (options.final_state) return check_state_file(*options.final_state);
    return "";
}

// FILE's name with _2, _3, ... before its extension: the first that is free.
Recorder record_beside(const std::filesystem::path& file) {
    constexpr int attempts = 1000;
    std::filesystem::path path;
    // For run.txt this tries run_2.txt, run_3.txt and so on up to run_1000.txt.
    for (int n = 2; n <= attempts; ++n) {
        path =
            file.parent_path() / (file.stem().string() + "_" + std::to_string(n) + file.extension().string());
        // O_EXCL makes the test for a free name and the creation one step, so an existing file is
        // not opened even if it appears between two tries.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return Recorder(fd, path.string());
        // Only a taken name is worth another number; a missing folder or a refused permission
        // would fail the same way for the next.
        if (errno != EEXIST) break;
    }
    warn_unrecorded(path.string(), std::strerror(errno));
    return Recorder{};
}

}  // namespace

std::string prepare_session(GameSession& session, const GameOptions& options) {
    if (options.replay) {
        const KeyScriptFile file = read_key_script_file(*options.replay);
        // Returns before session.replay is set, so an unreadable file leaves no half-made replay
        // behind.
        if (!file.error.empty()) return file.error;
        session.replay = replay_of(file.script);
        // Looked at only inside a replay; without one, the option has no effect here.
        if (options.at) {
            session.pause.paused = true;
            start_seek(session, *options.at);
        }
    }
    return output_errors(options);
}

void start_recording(GameSession& session, const GameOptions& options, const SessionEnvironment& env) {
    if (options.replay || options.no_record) return;
    session.recorder = recorder_for(options, env);
}

Recorder restart_recording(const GameOptions& options, const SessionEnvironment& env) {
    if (options.no_record) return Recorder{};
    // The first recording uses the named file itself, so a restart needs a new name: the first
    // gets _2, the next _3 while _2 still exists.
    if (options.record) return record_beside(*options.record);
    return recorder_for(options, env);
}
