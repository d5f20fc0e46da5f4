// Seeking in long replays of the idle level, as the window does it but
// without one: a first pass runs ahead through the whole recording (taking
// the keyframes, each offer timed), then 200 seeks as a player makes them
// (Home, End, the digits, ten seconds and a minute either way, in a fixed
// random order) are timed from the start of the seek until its target is
// reached. Checks that the keyframes stay within their bound, by their own
// count and by the heap they free when let go, and that a seek ends in the
// state of a replay run straight through to the same update. Minutes of
// processor time for the whole level.
//   replay_seek_check ASSET_DIR [UPDATES...]   (default 72000 240000)
// prints, per recording, its figures and then one line a script can read,
//   seek updates N p99_ms X max_ms Y keyframes_mib Z
// on standard error; exit 1 if a check fails.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/heap_use.h"
#include "app/replay_pass.h"
#include "app/run_ahead.h"
#include "game/frame.h"
#include "platform/headless.h"
#include "replay/state_block.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr double mib = 1048576.0;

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

// A seek a player could make from `frame`: Home, End, a digit, or ten
// seconds or a minute either way.
std::uint64_t player_seek(std::mt19937_64& rng, std::uint64_t frame, std::uint64_t updates) {
    const auto pick = std::uniform_int_distribution<int>(0, 6)(rng);
    const auto back = [&](std::uint64_t by) { return frame > by ? frame - by : 0; };
    switch (pick) {
        case 0: return 0;
        case 1: return updates;
        case 2: return updates * std::uniform_int_distribution<std::uint64_t>(1, 9)(rng) / 10;
        case 3: return std::min(frame + 600, updates);
        case 4: return back(600);
        case 5: return std::min(frame + 3600, updates);
        default: return back(3600);
    }
}

double at_share(std::vector<double> times, double share) {
    std::sort(times.begin(), times.end());
    const auto i = static_cast<std::size_t>(share * static_cast<double>(times.size() - 1) + 0.5);
    return times[std::min(i, times.size() - 1)];
}

// The first pass, as run_ahead makes it, with each keyframe taken timed.
std::vector<double> first_pass(GameSession& session, std::uint64_t updates) {
    std::vector<double> offers;
    KeyframeStore& keyframes = session.replay->keyframes;
    while (session.state.frame_number < updates) {
        if (keyframes.wants(session.state.frame_number)) {
            const Clock::time_point start = Clock::now();
            keyframes.offer(session.state, session.tracker, session.replay->player.position());
            offers.push_back(ms_since(start));
        }
        replay_update_undrawn(session);
    }
    return offers;
}

// A keyframe of the state as it stands: made and put back a few times.
void keyframe_costs(const GameSession& session, double& make_ms, double& restore_ms, std::size_t& bytes) {
    std::vector<double> makes;
    std::vector<double> restores;
    GameState state = session.state;
    InputTracker tracker;
    KeyScriptPlayer::Position player;
    for (int i = 0; i < 9; ++i) {
        Clock::time_point start = Clock::now();
        const Keyframe keyframe = Keyframe::of(session.state, session.tracker);
        makes.push_back(ms_since(start));
        start = Clock::now();
        keyframe.restore(state, tracker, player);
        restores.push_back(ms_since(start));
        bytes = keyframe.bytes();
    }
    make_ms = at_share(makes, 0.5);
    restore_ms = at_share(restores, 0.5);
}

bool check(std::uint64_t updates) {
    const std::size_t bound = KeyframePolicy::spread().bound;
    GameSession session = idle_replay(updates);
    const Clock::time_point start = Clock::now();
    const std::vector<double> offers = first_pass(session, updates);
    const double first_pass_ms = ms_since(start);
    const KeyframeStore& keyframes = session.replay->keyframes;
    double make_ms = 0;
    double restore_ms = 0;
    std::size_t last_bytes = 0;
    keyframe_costs(session, make_ms, restore_ms, last_bytes);

    std::mt19937_64 rng(7);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i)
        times.push_back(seek(session, player_seek(rng, session.state.frame_number, updates)));
    const std::uint64_t last = session.state.frame_number;
    GameSession straight = idle_replay(updates);
    run_ahead(straight, last, 1e12);
    const bool exact = state_block(straight.state) == state_block(session.state);

    // The heap the keyframes free when let go, apart from their own count.
    const std::size_t counted = keyframes.bytes();
    const std::size_t count = keyframes.count();
    const std::uint64_t interval = keyframes.interval();
    const std::size_t before = heap_bytes_in_use();
    session.replay->keyframes = KeyframeStore();
    const std::size_t after = heap_bytes_in_use();
    const std::size_t freed = before > after ? before - after : 0;
    const bool within = counted <= bound && freed <= bound;

    const double p99 = at_share(times, 0.99);
    std::fprintf(
        stderr,
        "%llu updates: first pass %.0f ms; %zu keyframes every %llu updates, %.1f MiB by their count, "
        "%.1f MiB freed from the heap (%s the bound of %.0f MiB); offers: %zu taken, median %.2f ms, p99 "
        "%.2f ms, max %.2f ms; a keyframe at the end: %.0f KiB, made in %.2f ms, put back in %.2f ms; "
        "200 seeks: median %.1f ms, p99 %.1f ms, max %.1f ms; last seek %s\n",
        static_cast<unsigned long long>(updates), first_pass_ms, count,
        static_cast<unsigned long long>(interval), static_cast<double>(counted) / mib,
        static_cast<double>(freed) / mib, within ? "within" : "OVER", static_cast<double>(bound) / mib,
        offers.size(), at_share(offers, 0.5), at_share(offers, 0.99), at_share(offers, 1.0),
        static_cast<double>(last_bytes) / 1024.0, make_ms, restore_ms, at_share(times, 0.5), p99,
        at_share(times, 1.0), exact ? "exact" : "NOT EXACT");
    std::fprintf(stderr, "seek updates %llu p99_ms %.1f max_ms %.1f keyframes_mib %.1f\n",
                 static_cast<unsigned long long>(updates), p99, at_share(times, 1.0),
                 static_cast<double>(counted) / mib);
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
