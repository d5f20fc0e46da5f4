// Seeking in long replays of the idle level, as the window does it but
// without one: passes of the replay as the frame loop makes them (each
// paced to 1/60 s, as the window's are, unless it works longer), with the
// worker making the keyframes in the background. For each recording:
// - the simulator's time for the same updates (kestrix-sim --frames N in
//   the asset folder, run before and after), and End pressed right after
//   the replay opens, timed from the key until its frame is drawn;
// - a replay playing at normal speed from the middle while the worker runs
//   on: the window thread's work per pass;
// - once the worker has finished, 200 seeks as a player makes them (Home,
//   End, the digits, ten seconds and a minute either way, each from a point
//   reached by an untimed seek to a random update), timed from the key
//   until the frame where the seek lands is drawn;
// - a keyframe at the end, made and put back.
// Checks that the keyframes stay within their bound, by their own count and
// by the heap they free when let go (the two within 5 % of each other), and
// that a seek ends in the state of a replay run straight through to the
// same update. Times are wall-clock, and the thread's processor time, which
// a loaded machine inflates less. Minutes of processor time for the whole
// level.
//   replay_seek_check [--checks-only] ASSET_DIR [UPDATES...]   (default 72000 240000)
// --checks-only (the test suite's way) leaves out what only gives figures:
// the simulator's runs and the playing from the middle.
// prints, per recording, its figures and then one line a script can read,
//   seek updates N p99_ms X max_ms Y keyframes_mib Z
// (wall-clock times) on standard error; exit 1 if a check fails.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/game_pass.h"
#include "app/heap_use.h"
#include "app/replay_pass.h"
#include "app/run_ahead.h"
#include "bench_timing.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "platform/headless.h"

namespace {

using bench_timing::Clock;
using bench_timing::ms_since;
using bench_timing::thread_ms;
using bench_timing::timed;
using bench_timing::Times;

constexpr double mib = 1048576.0;

GameSession idle_replay(std::uint64_t updates) {
    GameSession session;
    start_up(session.state);
    session.replay = replay_of(read_key_script_text("0 -\n" + std::to_string(updates) + " end\n"));
    return session;
}

// One pass of the frame loop with `keys`, then, when `paced`, the rest of
// its 1/60 s waited out, as the window waits.
void pass(GameSession& session, const ReplayControls& keys, bool paced) {
    const Clock::time_point start = Clock::now();
    game_pass(session, InputSample{{}, session.state.input.screen}, {}, keys);
    if (paced) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
}

ReplayControls key(ReplayKey replay_key) {
    ReplayControls keys;
    keys.add(replay_key);
    return keys;
}

// A seek as the player makes it: the key's pass, then passes until the
// frame it lands on is drawn (that pass is not waited out).
void seek_by_key(GameSession& session, ReplayKey replay_key, bool paced) {
    Clock::time_point start = Clock::now();
    game_pass(session, InputSample{{}, session.state.input.screen}, {}, key(replay_key));
    while (session.replay->steering.seek_target) {
        if (paced) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        start = Clock::now();
        pass(session, {}, false);
    }
}

// An untimed seek to `target`, straight to it; paced while the worker runs,
// as the window's frames leave it time.
void seek(GameSession& session, std::uint64_t target) {
    start_seek(session, target);
    while (session.replay->steering.seek_target)
        pass(session, {}, session.replay->keyframes.worker_running());
}

// A key a player could press to seek: Home, End, a digit, or ten seconds
// or a minute either way.
ReplayKey player_seek(std::mt19937_64& rng) {
    switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
        case 0: return ReplayKey::home;
        case 1: return ReplayKey::end;
        case 2:
            return static_cast<ReplayKey>(static_cast<int>(ReplayKey::digit_1) +
                                          std::uniform_int_distribution<int>(0, 8)(rng));
        case 3: return ReplayKey::right;
        case 4: return ReplayKey::left;
        case 5: return ReplayKey::page_down;
        default: return ReplayKey::page_up;
    }
}

double at_share(std::vector<double> times, double share) {
    std::sort(times.begin(), times.end());
    const auto i = static_cast<std::size_t>(share * static_cast<double>(times.size() - 1) + 0.5);
    return times[std::min(i, times.size() - 1)];
}

// kestrix-sim --frames `updates` in the asset folder: its wall-clock time.
double simulator_ms(const char* assets, std::uint64_t updates) {
    const std::string command = std::string("cd '") + assets + "' && '" KESTRIX_SIM "' --frames " +
                                std::to_string(updates) + " > /dev/null";
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1.0;
    return ms_since(start);
}

// A replay opened and End pressed at once: its time until the end is drawn.
double end_at_once(std::uint64_t updates) {
    GameSession session = idle_replay(updates);
    const Clock::time_point start = Clock::now();
    start_replay_worker(session);
    seek_by_key(session, ReplayKey::end, true);
    const double ms = ms_since(start);
    if (session.state.frame_number != updates) return -1.0;
    return ms;
}

// The window thread's work per pass in a replay playing at normal speed from
// the middle (33:20 of the whole level) for as long as the worker runs on,
// at most `passes` passes, paced.
void playing_while_the_worker_runs(std::uint64_t updates, int passes, Times& times) {
    GameSession session = idle_replay(updates);
    start_replay_worker(session);
    seek(session, updates / 2);
    for (int i = 0; i < passes && session.replay->keyframes.worker_running(); ++i) {
        const Clock::time_point start = Clock::now();
        timed(times, [&] { game_pass(session, InputSample{{}, session.state.input.screen}, {}, {}); });
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
}

// A keyframe of the state as it stands, made and put back a few times.
void keyframe_costs(const GameSession& session, Times& make, Times& restore, std::size_t& bytes) {
    GameState state = session.state;
    InputTracker tracker;
    KeyScriptPlayer::Position player;
    for (int i = 0; i < 9; ++i) {
        std::optional<Keyframe> keyframe;
        timed(make, [&] { keyframe = Keyframe::of(session.state, session.tracker); });
        timed(restore, [&] { keyframe->restore(state, tracker, player); });
        bytes = keyframe->bytes();
    }
}

std::string figures(const Times& times) {
    char line[160];
    std::snprintf(line, sizeof line, "median %.2f, p99 %.2f, max %.2f ms (processor: %.2f, %.2f, %.2f ms)",
                  at_share(times.wall, 0.5), at_share(times.wall, 0.99), at_share(times.wall, 1.0),
                  at_share(times.cpu, 0.5), at_share(times.cpu, 0.99), at_share(times.cpu, 1.0));
    return line;
}

bool check(const char* assets, std::uint64_t updates, bool figures_too) {
    const std::size_t bound = KeyframePolicy::spread().bound;
    const double sim_before = figures_too ? simulator_ms(assets, updates) : 0.0;
    const double end_ms = end_at_once(updates);
    const double sim_after = figures_too ? simulator_ms(assets, updates) : 0.0;
    const double sim_ms = (sim_before + sim_after) / 2;

    Times playing;
    if (figures_too) playing_while_the_worker_runs(updates, 3600, playing);

    GameSession session = idle_replay(updates);
    const Clock::time_point start = Clock::now();
    start_replay_worker(session);
    session.replay->keyframes.wait_for_worker(updates);
    const double worker_ms = ms_since(start);
    const ReplayKeyframes& keyframes = session.replay->keyframes;
    seek(session, updates);
    Times make;
    Times restore;
    std::size_t last_bytes = 0;
    keyframe_costs(session, make, restore, last_bytes);

    std::mt19937_64 rng(7);
    Times seeks;
    for (int i = 0; i < 200; ++i) {
        seek(session, std::uniform_int_distribution<std::uint64_t>(0, updates)(rng));
        const ReplayKey replay_key = player_seek(rng);
        timed(seeks, [&] { seek_by_key(session, replay_key, true); });
    }
    const std::uint64_t last = session.state.frame_number;
    GameSession straight = idle_replay(updates);
    straight.replay->seekable = false;
    run_ahead(straight, last, 1e12);
    const bool exact = state_block(straight.state) == state_block(session.state);

    // The heap the keyframes free when let go, apart from their own count.
    const std::size_t counted = keyframes.bytes();
    const std::size_t count = keyframes.count();
    const std::uint64_t interval = keyframes.interval();
    const std::size_t before = heap_bytes_in_use();
    session.replay->keyframes = ReplayKeyframes();
    const std::size_t after = heap_bytes_in_use();
    const std::size_t freed = before > after ? before - after : 0;
    const bool within = counted <= bound && freed <= bound;
    // The store's count and the heap within 5 % of each other.
    const double off = static_cast<double>(freed) - static_cast<double>(counted);
    const bool agree = off * off <= 0.0025 * static_cast<double>(counted) * static_cast<double>(counted);

    char simulator[96] = "kestrix-sim not run";
    if (figures_too)
        std::snprintf(simulator, sizeof simulator,
                      "kestrix-sim %.0f ms (before %.0f, after), End at %.3f of it", sim_after, sim_before,
                      end_ms / sim_ms);
    std::fprintf(
        stderr,
        "%llu updates: %s; End at once %.0f ms; the worker alone %.0f ms\n"
        "  %zu keyframes every %llu updates, %.1f MiB by their count, %.1f MiB freed from the heap "
        "(%s the bound of %.0f MiB; %s)\n"
        "  playing from the middle while the worker runs (%zu passes), the window's work per pass: %s\n"
        "  a keyframe at the end, %.0f KiB: made %s; put back %s\n"
        "  200 seeks, key to drawn frame: %s; last seek %s\n",
        static_cast<unsigned long long>(updates), simulator, end_ms, worker_ms, count,
        static_cast<unsigned long long>(interval), static_cast<double>(counted) / mib,
        static_cast<double>(freed) / mib, within ? "within" : "OVER", static_cast<double>(bound) / mib,
        agree ? "the count agrees" : "the count DISAGREES", playing.wall.size(),
        playing.wall.empty() ? "-" : figures(playing).c_str(), static_cast<double>(last_bytes) / 1024.0,
        figures(make).c_str(), figures(restore).c_str(), figures(seeks).c_str(),
        exact ? "exact" : "NOT EXACT");
    std::fprintf(stderr, "seek updates %llu p99_ms %.1f max_ms %.1f keyframes_mib %.1f\n",
                 static_cast<unsigned long long>(updates), at_share(seeks.wall, 0.99),
                 at_share(seeks.wall, 1.0), static_cast<double>(counted) / mib);
    return within && agree && exact && end_ms >= 0 && sim_before >= 0 && sim_after >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool figures_too = !(argc > 1 && std::string(argv[1]) == "--checks-only");
    const int first = figures_too ? 1 : 2;
    if (argc <= first) {
        std::fprintf(stderr, "usage: replay_seek_check [--checks-only] ASSET_DIR [UPDATES...]\n");
        return 2;
    }
    SetAssetFolder(argv[first]);
    headless::set_draw_recording(false);
    std::vector<std::uint64_t> lengths;
    for (int i = first + 1; i < argc; ++i) lengths.push_back(std::strtoull(argv[i], nullptr, 10));
    if (lengths.empty()) lengths = {72000, 240000};
    // The game's own loop prints a line per spawn; only the figures matter here.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 2;
    bool ok = true;
    for (const std::uint64_t updates : lengths) ok = check(argv[first], updates, figures_too) && ok;
    return ok ? 0 : 1;
}
