#include "app/continue_session.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/run_ahead.h"
#include "game/frame.h"
#include "platform/platform.h"
#include "replay/key_script_file.h"
#include "replay/replay_folder.h"

namespace {

// Wall-clock time each frame spends running ahead: about a frame at 60
// frames a second, so the frame's pacing has nothing left to wait for and
// the updates run about as fast as the simulator runs them.
constexpr double slice_ms = 1000.0 / 60.0;

// Frames drawn as the game before the progress bar replaces them: a short
// recording is through before a bar would be seen.
constexpr int frames_before_progress = 3;

struct Found {
    std::filesystem::path path;
    std::string error;
};

Found recording_to_continue(const GameOptions& options, const SessionEnvironment& env) {
    if (options.continued) return {*options.continued, ""};
    const std::optional<std::filesystem::path> folder = replays_folder_of(env);
    if (!folder)
        return {{}, "no recording to continue: neither XDG_DATA_HOME nor HOME names an absolute folder"};
    const std::optional<std::filesystem::path> newest = newest_replay(*folder);
    if (!newest) return {{}, "no recording to continue in " + folder->string()};
    return {*newest, ""};
}

bool same_file(const std::string& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::string prepare_continue(GameSession& session, const GameOptions& options, SessionEnvironment& env) {
    if (!options.continue_session) return "";
    const Found found = recording_to_continue(options, env);
    if (!found.error.empty()) return found.error;
    const KeyScriptFile file = read_key_script_file(found.path.string());
    if (!file.error.empty()) return file.error;
    if (options.record && same_file(*options.record, found.path))
        return "--record names the recording being continued: " + *options.record;
    session.replay = replay_of(file.script);
    session.replay->seekable = false;  // run through once, never sought in
    env.continued = found.path;
    std::printf("INFO: CONTINUE: running through %s (%llu updates)\n", found.path.c_str(),
                static_cast<unsigned long long>(session.replay->updates));
    std::fflush(stdout);
    return "";
}

void hand_over(GameSession& session) {
    const InputSample last = session.replay->player.sample(session.state.frame_number);
    session.replay.reset();
    session.recorder.flush();
    SetWindowSize(last.screen.width, last.screen.height);
    std::printf("INFO: CONTINUE: handed over after %llu updates\n",
                static_cast<unsigned long long>(session.state.frame_number));
    std::fflush(stdout);
}

void run_ahead_in_window(GameSession& session) {
    const std::uint64_t total = session.replay->updates;
    for (int frame = 0; !WindowShouldClose(); ++frame) {
        if (run_ahead(session, total, slice_ms)) {
            hand_over(session);
            return;
        }
        // P and a lost focus while running ahead take effect at the hand-over.
        session.pause = next_pause_state(session.pause, take_pause_controls());
        if (frame < frames_before_progress) {
            draw_frame(session.state.world);
        } else {
            draw_run_ahead_progress(session.state.frame_number, total, continuing_label);
        }
    }
}
