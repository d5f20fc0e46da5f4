// Rewinding the live game late in the level, as the window does it but
// without one: the idle level is played with its past kept (a keyframe
// offered every update, as run_update does), then at ten points late in
// the level the rewind key is pressed once (five seconds back) and held
// (an update back a pass), each timed. Times are wall-clock and the
// thread's processor time, which a loaded machine inflates less. Prints the
// keyframes' memory and the span they cover, and checks that a press lands
// in the state a straight run had five seconds before.
//   rewind_check ASSET_DIR [UPDATES]   (default 200000)
// exit 1 if a check fails.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/rewind.h"
#include "bench_timing.h"
#include "game/frame.h"
#include "game/state_block.h"

namespace {

using bench_timing::Clock;
using bench_timing::ms_since;
using bench_timing::thread_ms;
using bench_timing::timed;
using bench_timing::Times;

double at(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size())))];
}

void print(const char* what, const Times& t) {
    std::printf("%-34s n %4zu  wall median %7.2f ms  p99 %7.2f  max %7.2f  | cpu median %7.2f  p99 %7.2f\n",
                what, t.wall.size(), at(t.wall, 0.5), at(t.wall, 0.99), at(t.wall, 1.0), at(t.cpu, 0.5),
                at(t.cpu, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: rewind_check ASSET_DIR [UPDATES]\n");
        return 2;
    }
    const std::uint64_t updates = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 200000;
    const std::uint64_t first_rewind = updates - 10 * 2 * rewind_step;

    GameSession session;
    start_up(session.state);
    session.past.emplace();
    std::vector<std::string> straight;  // the states five seconds before each rewind
    Times offers;
    Times presses;
    Times held;
    bool exact = true;
    for (std::uint64_t rewind_at = first_rewind; rewind_at <= updates; rewind_at += 2 * rewind_step) {
        while (session.state.frame_number < rewind_at) {
            const bool offered = session.past->keyframes.wants(session.state.frame_number);
            if (session.state.frame_number + rewind_step == rewind_at)
                straight.push_back(state_block(session.state));
            if (offered) {
                timed(offers, [&] { run_update(session, InputSample{}); });
            } else {
                run_update(session, InputSample{});
            }
        }
        timed(presses, [&] { rewind_live_game(session, RewindRequest{1, false}); });
        exact = exact && state_block(session.state) == straight.back();
        // Held: after the half second, an update back a pass.
        for (std::uint64_t pass = 1; pass <= rewind_hold_delay + 120; ++pass) {
            if (pass > rewind_hold_delay) {
                timed(held, [&] { rewind_live_game(session, RewindRequest{0, true}); });
            } else {
                rewind_live_game(session, RewindRequest{0, true});
            }
        }
        rewind_live_game(session, RewindRequest{});
        // Back to where the rewinds started, the same way.
        while (session.state.frame_number < rewind_at) run_update(session, InputSample{});
    }
    const KeyframeStore& store = session.past->keyframes;
    std::printf("level run to update %llu, idle; rewinds from update %llu on\n",
                static_cast<unsigned long long>(updates), static_cast<unsigned long long>(first_rewind));
    print("update with a keyframe taken", offers);
    print("one press (300 updates back)", presses);
    print("one held pass (1 update back)", held);
    std::printf("keyframes: %zu, %.1f MiB, every %llu updates, from update %llu to %llu (%.0f s)\n",
                store.count(), static_cast<double>(store.bytes()) / (1 << 20),
                static_cast<unsigned long long>(store.interval()),
                static_cast<unsigned long long>(store.oldest().value_or(0)),
                static_cast<unsigned long long>(store.newest().value_or(0)),
                static_cast<double>(store.newest().value_or(0) - store.oldest().value_or(0)) / 60.0);
    std::printf("a press lands in the state five seconds before: %s\n", exact ? "yes" : "NO");
    return exact ? 0 : 1;
}
