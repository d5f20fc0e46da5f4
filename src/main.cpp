// Kestrix: the command line, the asset folder, the session (a recording to
// play, or the file to record into), start-up, then the frame loop until the
// window is closed, Escape is pressed or SIGINT or SIGTERM arrives; at the
// end the recording is completed and the final state written.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "assets/asset_folder.h"
#include "frame.h"
#include "game_options.h"
#include "game_session.h"
#include "platform/platform.h"
#include "replay/state_block.h"
#include "session_start.h"

namespace {

SessionEnvironment session_environment() {
    SessionEnvironment env{std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), {}};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &env.start);
    return env;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedGameOptions parsed = parse_game_options(argc, argv);
    if (parsed.exit_status) {
        std::fprintf(*parsed.exit_status == 0 ? stdout : stderr, "%s\n", parsed.output.c_str());
        return *parsed.exit_status;
    }
    const GameOptions& options = parsed.options;
    use_asset_folder(options.assets);
    if (options.fullscreen) SetConfigFlags(FLAG_FULLSCREEN_MODE);
    if (options.frame_times && !RecordFrameTimes(options.frame_times->c_str())) return 2;

    GameSession session;
    const std::string error = start_session(session, options, session_environment());
    if (!error.empty()) {
        std::fprintf(stderr, "kestrix: %s\n", error.c_str());
        return 2;
    }
    start_up(session.state);
    while (!WindowShouldClose()) game_pass(session, read_input_sample(), take_pause_controls());
    session.recorder.finish();
    if (options.final_state) {
        const std::string failure = write_state_file(*options.final_state, session.state);
        if (!failure.empty()) {
            std::fprintf(stderr, "ERROR: STATE: %s\n", failure.c_str());
            return 1;
        }
    }
    return 0;
}
