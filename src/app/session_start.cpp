#include "app/session_start.h"

#include "app/replay_pass.h"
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

}  // namespace

std::string prepare_session(GameSession& session, const GameOptions& options) {
    if (options.replay) {
        const KeyScriptFile file = read_key_script_file(*options.replay);
        if (!file.error.empty()) return file.error;
        session.replay = replay_of(file.script);
        if (options.at) {
            session.pause.paused = true;
            start_seek(session, *options.at);
        }
    }
    if (options.final_state) return check_state_file(*options.final_state);
    return "";
}

void start_recording(GameSession& session, const GameOptions& options, const SessionEnvironment& env) {
    if (options.replay || options.no_record) return;
    session.recorder = recorder_for(options, env);
}
