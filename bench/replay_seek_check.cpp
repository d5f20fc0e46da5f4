// Seeking in long replays of the idle level, as the window does it but
// without one: a first pass runs ahead through the whole recording (taking
// the keyframes, each offer timed), then 200 seeks as a player makes them
// (Home, End, the digits, ten seconds and a minute either way, each from a
// point reached by an untimed seek to a random update) are timed from the
// start of the seek until its target is reached. Times are wall-clock and
// the thread's processor time, which a loaded machine inflates less. Checks
// that the keyframes stay within their bound, by their own count and by the
// heap they free when let go (the two within 5 % of each other), and that
// a seek ends in the state of a replay run straight through to the same
// update. Minutes of processor time for the whole level.
//   replay_seek_check ASSET_DIR [UPDATES...]   (default 72000 240000)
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
#include <vector>

#include "app/heap_use.h"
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

double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A wall-clock and a processor time, in milliseconds.
struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Runs f, adding its times to `times`.
template <class F>
void timed(Times& times, F&& f) {
    const Clock::time_point start = Clock::now();
    const double cpu_start = thread_ms();
    f();
    times.cpu.push_back(thread_ms() - cpu_start);
    times.wall.push_back(ms_since(start));
}

constexpr double mib = 1048576.0;

GameSession idle_replay(std::uint64_t updates) {
    GameSession session;
    start_up(session.state);
    session.replay = replay_of(read_key_script_text("0 -\n" + std::to_string(updates) + " end\n"));
    return session;
}

void seek(GameSession& session, std::uint64_t target) {
    start_seek(session, target);
    run_ahead(session, target, 1e12);
    session.replay->steering.seek_target.reset();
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

// The first pass, as run_ahead makes it, with each keyframe taken timed;
// the offers that let keyframes go (the thinning) also apart.
void first_pass(GameSession& session, std::uint64_t updates, Times& offers, Times& thinning) {
    KeyframeStore& keyframes = session.replay->keyframes;
    while (session.state.frame_number < updates) {
        if (keyframes.wants(session.state.frame_number)) {
            const std::size_t count = keyframes.count();
            timed(offers, [&] {
                keyframes.offer(session.state, session.tracker, session.replay->player.position());
            });
            if (keyframes.count() <= count) {
                thinning.wall.push_back(offers.wall.back());
                thinning.cpu.push_back(offers.cpu.back());
            }
        }
        replay_update_undrawn(session);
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

bool check(std::uint64_t updates) {
    const std::size_t bound = KeyframePolicy::spread().bound;
    GameSession session = idle_replay(updates);
    Times offers;
    Times thinning;
    const Clock::time_point start = Clock::now();
    first_pass(session, updates, offers, thinning);
    const double first_pass_ms = ms_since(start);
    const KeyframeStore& keyframes = session.replay->keyframes;
    Times make;
    Times restore;
    std::size_t last_bytes = 0;
    keyframe_costs(session, make, restore, last_bytes);

    std::mt19937_64 rng(7);
    Times seeks;
    for (int i = 0; i < 200; ++i) {
        seek(session, std::uniform_int_distribution<std::uint64_t>(0, updates)(rng));
        const std::uint64_t target = player_seek(rng, session.state.frame_number, updates);
        timed(seeks, [&] { seek(session, target); });
    }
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
    // The store's count and the heap within 5 % of each other.
    const double off = static_cast<double>(freed) - static_cast<double>(counted);
    const bool agree = off * off <= 0.0025 * static_cast<double>(counted) * static_cast<double>(counted);

    std::fprintf(
        stderr,
        "%llu updates: first pass %.0f ms; %zu keyframes every %llu updates, %.1f MiB by their count, "
        "%.1f MiB freed from the heap (%s the bound of %.0f MiB; %s)\n"
        "  %zu offers: %s\n  %zu of them thinning: %s\n"
        "  a keyframe at the end, %.0f KiB: made %s; put back %s\n"
        "  200 seeks: %s; last seek %s\n",
        static_cast<unsigned long long>(updates), first_pass_ms, count,
        static_cast<unsigned long long>(interval), static_cast<double>(counted) / mib,
        static_cast<double>(freed) / mib, within ? "within" : "OVER", static_cast<double>(bound) / mib,
        agree ? "the count agrees" : "the count DISAGREES", offers.wall.size(), figures(offers).c_str(),
        thinning.wall.size(), thinning.wall.empty() ? "-" : figures(thinning).c_str(),
        static_cast<double>(last_bytes) / 1024.0, figures(make).c_str(), figures(restore).c_str(),
        figures(seeks).c_str(), exact ? "exact" : "NOT EXACT");
    std::fprintf(stderr, "seek updates %llu p99_ms %.1f max_ms %.1f keyframes_mib %.1f\n",
                 static_cast<unsigned long long>(updates), at_share(seeks.wall, 0.99),
                 at_share(seeks.wall, 1.0), static_cast<double>(counted) / mib);
    return within && agree && exact;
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
