/*
 * Chooses between playing a recording back and making one, with playback first: a replay option
 * returns before any recorder is made. A failed read comes back as text, while a missing replays
 * folder gives a warning and an empty Recorder.
 */
#include "session_start.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "replay/replay_folder.h"

namespace {

std::string read_replay(GameSession& session, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path + ": " + std::strerror(errno);
    const KeyScript script = read_key_script(in);
    // A malformed script returns before session.replay is assigned, so the session's replay stays
    // as it was.
    if (script.error) return script.error->message();
    session.replay = replay_of(script);
    return "";
}

Recorder start_recording(const GameOptions& options, const SessionEnvironment& env) {
    if (options.record) return record_to_file(*options.record);
    const std::optional<std::filesystem::path> folder =
        env.replays_folder ? env.replays_folder : replay_folder(env.xdg_data_home, env.home);
    if (!folder) {
        warn_unrecorded("the replays folder", "neither XDG_DATA_HOME nor HOME names an absolute folder");
        return Recorder{};
    }
    return record_session(*folder, env.start, env.replays_kept);
}

}  // namespace

std::string start_session(GameSession& session, const GameOptions& options, const SessionEnvironment& env) {
    if (options.replay) return read_replay(session, *options.replay);
    if (!options.no_record) session.recorder = start_recording(options, env);
    return "";
}
