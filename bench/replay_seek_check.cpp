// Seeking in long replays of the idle level, as the window does it but
// without one: a first pass runs ahead through the whole recording (taking
// the snapshots), then seeks to spread-out points in a fixed random order
// are timed, from the start of the seek until its target is reached. Checks
// that the snapshots stay within their bound and that a seek ends in the
// state of a replay run straight through to the same update. Minutes of
// processor time for the whole level.
//   replay_seek_check ASSET_DIR [UPDATES...]   (default 72000 240000)
// prints one line per recording on standard error; exit 1 if a check fails.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/replay_pass.h"
#include "app/run_ahead.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "platform/headless.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

GameSession idle_replay(std::uint64_t updates) {
    GameSession session;
    start_up(session.state);
    session.replay = replay_of(read_key_script_text("0 -\n" + std::to_string(updates) + " end\n"));
    return session;
}

double seek(GameSession& session, std::uint64_t target) {
    const Clock::time_point start = Clock::now();
    start_seek(session, target);
    run_ahead(session, target, 1e12);
    session.replay->steering.seek_target.reset();
    return ms_since(start);
}

bool check(std::uint64_t updates) {
    GameSession session = idle_replay(updates);
    const Clock::time_point start = Clock::now();
    run_ahead(session, updates, 1e12);
    const double first_pass_ms = ms_since(start);
    const Snapshots& snapshots = session.replay->snapshots;
    const bool within = snapshots.bytes() <= Snapshots::default_bound;

    std::mt19937_64 rng(7);
    std::vector<double> times;
    std::uint64_t last = 0;
    for (int i = 0; i < 40; ++i) {
        last = std::uniform_int_distribution<std::uint64_t>(0, updates)(rng);
        times.push_back(seek(session, last));
    }
    GameSession straight = idle_replay(updates);
    run_ahead(straight, last, 1e12);
    const bool exact = state_block(straight.state) == state_block(session.state);

    std::sort(times.begin(), times.end());
    std::fprintf(
        stderr,
        "%llu updates: first pass %.0f ms (%.0f updates/s); %zu snapshots every %llu updates, %.1f MiB "
        "(%s the bound); seeks median %.1f ms, max %.1f ms; last seek %s\n",
        static_cast<unsigned long long>(updates), first_pass_ms, updates / (first_pass_ms / 1000.0),
        snapshots.count(), static_cast<unsigned long long>(snapshots.interval()),
        snapshots.bytes() / 1048576.0, within ? "within" : "OVER", times[times.size() / 2], times.back(),
        exact ? "exact" : "NOT EXACT");
    return within && exact;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: replay_seek_check ASSET_DIR [UPDATES...]\n");
        return 2;
    }
    SetAssetFolder(argv[1]);
    headless::set_draw_recording(false);
    std::vector<std::uint64_t> lengths;
    for (int i = 2; i < argc; ++i) lengths.push_back(std::strtoull(argv[i], nullptr, 10));
    if (lengths.empty()) lengths = {72000, 240000};
    // The game's own loop prints a line per spawn; only the figures matter here.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 2;
    bool ok = true;
    for (const std::uint64_t updates : lengths) ok = check(updates) && ok;
    return ok ? 0 : 1;
}
