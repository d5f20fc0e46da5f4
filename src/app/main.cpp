// Kestrix: the command line, the log, the player's settings, the asset
// folder, what the session reads and writes (checked before any window
// opens), start-up, the recording (only once the window is open), a
// continued session's run through its recording, the session's layer (the
// card of the controls, the notices, starting again, rewind), then the frame loop
// until the window is closed, Escape is pressed or SIGINT, SIGTERM or SIGHUP
// arrives; at the end the window is remembered and closed, the recording
// completed and the final state written.

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/continue_session.h"
#include "app/game_options.h"
#include "app/game_pass.h"
#include "app/game_session.h"
#include "app/log_file.h"
#include "app/replay_pass.h"
#include "app/session_layer.h"
#include "app/session_start.h"
#include "app/settings_start.h"
#include "assets/asset_folder.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "settings/first_start.h"

namespace {

std::tm local_time_now() {
    std::tm now_local{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &now_local);
    return now_local;
}

SessionEnvironment session_environment(const FolderSettings& folders) {
    SessionEnvironment env;
    env.xdg_data_home = std::getenv("XDG_DATA_HOME");
    env.home = std::getenv("HOME");
    env.start = local_time_now();
    if (folders.replays) env.replays_folder = settings_folder(*folders.replays, env.home);
    env.replays_kept = folders.replays_kept;
    return env;
}

// $XDG_STATE_HOME/kestrix/kestrix.log, started afresh: its path, or "" when
// there is none (one WARNING says why).
std::string start_session_log(const XdgEnvironment& xdg) {
    const auto folder = state_folder(xdg);
    if (!folder) {
        start_log({});
        std::printf(
            "WARNING: LOG: neither XDG_STATE_HOME nor HOME names an absolute folder; no log is kept\n");
        return "";
    }
    const std::filesystem::path path = *folder / "kestrix.log";
    const std::string failure = start_log(path);
    if (failure.empty()) return path.string();
    std::printf("WARNING: LOG: [%s] could not be written: %s; no log is kept\n", path.c_str(),
                failure.c_str());
    return "";
}

// The card of the controls shows at the player's first start of a played
// game (a replay is watched, not played).
bool first_start(const XdgEnvironment& xdg, const GameOptions& options) {
    if (options.replay) return false;
    const auto folder = state_folder(xdg);
    if (!folder) return true;
    const FirstStart start = note_first_start(*folder / "controls_seen");
    if (!start.warning.empty()) std::printf("WARNING: %s\n", start.warning.c_str());
    return start.first;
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
    const std::string log = options.print_settings ? std::string() : start_session_log(xdg);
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
    SessionLayer layer = session_layer(settings.settings, true, first_start(xdg, options));
    const auto window_state_file = use_settings(settings.settings, xdg, options.fullscreen);
    start_up(session.state);
    layer.started = session.state;
    if (!options.replay) session.past.emplace();  // a played game can be rewound
    if (options.continue_session) session.past->keep_from = continued_past_from(session.replay->updates);
    start_recording(session, options, env);
    if (options.replay) start_replay_worker(session);
    if (options.continue_session) run_ahead_in_window(session);
    layer.muted = IsSoundMuted;
    layer.next_recording = [&] {
        env.start = local_time_now();
        return restart_recording(options, env);
    };
    layer.warnings_notice = warnings_notice_text(logged_warnings(), log, env.home);
    attach_layer(session, layer);
    while (!WindowShouldClose())
        session_pass(session, layer, read_input_sample(), take_pause_controls(), take_replay_controls(),
                     take_session_controls());
    // A replay's keyframe worker ends with the window, at once.
    if (session.replay) session.replay->keyframes.stop_worker();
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
