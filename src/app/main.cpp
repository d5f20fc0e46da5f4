// Kestrix: the command line, the player's settings, the asset folder, what
// the session reads and writes (checked before any window opens), start-up,
// the recording (only once the window is open), a continued session's run
// through its recording, then the frame loop until
// the window is closed, Escape is pressed or SIGINT, SIGTERM or SIGHUP
// arrives; at the end the window is remembered and closed, the recording
// completed and the final state written.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/continue_session.h"
#include "app/game_options.h"
#include "app/game_pass.h"
#include "app/session_start.h"
#include "app/settings_start.h"
#include "assets/asset_folder.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "platform/desktop.h"
#include "platform/platform.h"

namespace {

SessionEnvironment session_environment(const FolderSettings& folders) {
    SessionEnvironment env;
    env.xdg_data_home = std::getenv("XDG_DATA_HOME");
    env.home = std::getenv("HOME");
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &env.start);
    if (folders.replays) env.replays_folder = expand_home(*folders.replays, env.home);
    env.replays_kept = folders.replays_kept;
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
    const XdgEnvironment xdg = xdg_environment();
    const SettingsRead settings =
        read_settings(options.settings, xdg, NameChecks{IsKeyName, IsPadButtonName});
    print_warnings(settings, options.print_settings ? stderr : stdout);
    if (options.print_settings) {
        std::fputs(settings_text(settings.settings).c_str(), stdout);
        return 0;
    }
    use_asset_folder(options.assets);
    if (options.fullscreen) SetConfigFlags(FLAG_FULLSCREEN_MODE);
    if (options.frame_times && !RecordFrameTimes(options.frame_times->c_str())) return 2;

    GameSession session;
    SessionEnvironment env = session_environment(settings.settings.folders);
    std::string error = prepare_session(session, options);
    if (error.empty()) error = prepare_continue(session, options, env);
    if (!error.empty()) {
        std::fprintf(stderr, "kestrix: %s\n", error.c_str());
        return 2;
    }
    const auto window_state_file = use_settings(settings.settings, xdg, options.fullscreen);
    start_up(session.state);
    start_recording(session, options, env);
    if (options.continue_session) run_ahead_in_window(session);
    while (!WindowShouldClose())
        game_pass(session, read_input_sample(), take_pause_controls(), take_replay_controls());
    remember_window(window_state_file);
    CloseWindow();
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
