/*
 * Exercises a background worker that plays a replay ahead of the window and keeps keyframes for
 * seeks to start from. A test opens a session, may hold the worker at a frame, starts it and waits
 * for it, then sends keys pass by pass until the seek lands. The state reached is compared with
 * one simulated straight from the key script. Other tests measure the keyframe store against the
 * heap and count the process's threads as replays close. A hold has to be set before the worker
 * starts, or the worker may already be past that frame.
 */
#include "app/replay_keyframes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/game_pass.h"
#include "app/heap_use.h"
#include "app/replay_pass.h"
#include "common/window_size.h"
#include "game/frame.h"
#include "game/state_block.h"
#include "platform/headless.h"
#include "platform/headless/headless_guard.h"

namespace {

// Moving, firing and resizes across a minute and a half, so that seeks land
// among shots and kills, on either side of a change of the screen.
constexpr const char* worker_script =
    "0 D\n40 F\n90 size 800 600\n120 A\n300 WF\n700 SF\n1300 size 1300 750\n1301 DF\n2500 -\n2600 WAF\n"
    "4000 F\n5400 end\n";
// Has to equal the number on the script's end line; at 60 updates a second it is the 01:30 the bar
// shows.
constexpr std::uint64_t worker_script_updates = 5400;

// Where the worker stands when the seeks begin.
enum class WorkerAt { not_started, half_way, finished };

const char* name_of(WorkerAt at) {
    switch (at) {
        case WorkerAt::not_started: return "no worker";
        case WorkerAt::half_way: return "the worker half-way";
        default: return "the worker finished";
    }
}

class ReplayWorkerTest : public testing::Test {
protected:
    ReplayWorkerTest() {
        headless::set_screen_size(start_screen.width, start_screen.height);
        headless::set_draw_recording(false);
    }

    // The worker is not started here, so a test can first set a hold or swap in another keyframe
    // store.
    static GameSession opened(const char* script = worker_script) {
        GameSession session;
        start_up(session.state);
        session.replay = replay_of(read_key_script_text(script));
        return session;
    }

    // The simulator's state after `updates` updates of worker_script, worked
    // out once for each number of updates.
    static const std::string& simulator_state(std::uint64_t updates) {
        // A map keeps its nodes in place as it grows, so references returned earlier stay valid
        // after later insertions.
        static std::map<std::uint64_t, std::string> states;
        if (const auto known = states.find(updates); known != states.end()) return known->second;
        GameState state;
        start_up(state);
        KeyScriptPlayer player(read_key_script_text(worker_script).instructions);
        InputTracker tracker;
        while (state.frame_number < updates) update(state, tracker.next(player.sample(state.frame_number)));
        return states[updates] = state_block(state);
    }

    // Runs one pass with no live keys held and the window's present size, so a size set by the
    // replay is fed back unchanged.
    static void frame_pass(GameSession& session, std::initializer_list<ReplayKey> keys = {}) {
        ReplayControls controls;
        for (const ReplayKey key : keys) controls.add(key);
        game_pass(session, InputSample{{}, ScreenSize{GetScreenWidth(), GetScreenHeight()}}, {}, controls);
    }

    // Passes until the seek under way lands; a worker held back is let on
    // once the seek has waited for it a while. While a worker runs, the
    // passes leave it time as the window's frames do.
    static void land(GameSession& session) {
        for (int passes = 0; session.replay->steering.seek_target; ++passes) {
            // A worker held at 2700 would keep a seek to 4860 waiting for ever, so the hold is
            // lifted on the eleventh pass.
            if (passes == 10) session.replay->keyframes.hold_at(std::nullopt);
            // A failed assertion returns from land alone; the calling test goes on to its own
            // checks.
            ASSERT_LT(passes, 100000) << "the seek never lands";
            if (session.replay->keyframes.worker_running())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame_pass(session);
        }
    }

    const HeadlessGuard guard;
};

// The frames of the keyframes kept, oldest first.
std::vector<std::uint64_t> frames_kept(const ReplayKeyframes& keyframes) {
    std::vector<std::uint64_t> frames;
    // Steps back from the end by asking again for one frame before the last answer. Frame 0 ends
    // the walk, since 0 - 1 would wrap round to the largest unsigned number.
    for (auto f = keyframes.frame_at_or_before(worker_script_updates); f;
         f = *f == 0 ? std::nullopt : keyframes.frame_at_or_before(*f - 1))
        frames.insert(frames.begin(), *f);
    return frames;
}

// The threads the process runs now.
std::size_t threads_running() {
    std::size_t threads = 0;
    // Linux lists one entry here for each thread of the process.
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++threads;
    return threads;
}

TEST_F(ReplayWorkerTest, SeeksEndInTheSimulatorsStateWhereverTheWorkerIs) {
    ASSERT_TRUE(ReplayKeyframes::workers_available());
    using K = ReplayKey;
    struct Case {
        const char* name;
        std::vector<ReplayKey> keys;  // one a pass, each seek landed before the next
        std::uint64_t frame;
    };
    // Digits are tenths of 5400 updates and arrows move 600 while playing: digit_9 gives 4860, and
    // two Lefts leave 3660. While paused, Left moves a single update, so 2700 becomes 2699.
    const std::vector<Case> cases = {
        {"a digit within the worker's half", {K::digit_4}, 2160},
        {"to the end, then a minute back", {K::end, K::page_up}, 1800},
        {"beyond the half, then back in ten-second steps", {K::digit_9, K::left, K::left}, 3660},
        {"a minute on, then to the start", {K::page_down, K::home}, 0},
        {"paused at the half, one update back", {K::digit_5, K::pause, K::left}, 2699},
        {"on twice, then back to a digit", {K::right, K::right, K::digit_2}, 1080},
    };
    for (const WorkerAt at : {WorkerAt::not_started, WorkerAt::half_way, WorkerAt::finished}) {
        for (const Case& c : cases) {
            GameSession session = opened();
            ReplayKeyframes& keyframes = session.replay->keyframes;
            if (at != WorkerAt::not_started) {
                const std::uint64_t stands_at =
                    at == WorkerAt::half_way ? worker_script_updates / 2 : worker_script_updates;
                // Held before the start, at 2700, so the worker cannot run past the frame the test
                // expects.
                if (at == WorkerAt::half_way) keyframes.hold_at(stands_at);
                start_replay_worker(session);
                ASSERT_TRUE(keyframes.worker_started());
                keyframes.wait_for_worker(stands_at);
                EXPECT_EQ(keyframes.worker_frame(), stands_at);
            }
            for (const ReplayKey key : c.keys) {
                frame_pass(session, {key});
                land(session);
            }
            EXPECT_EQ(session.state.frame_number, c.frame) << name_of(at) << ": " << c.name;
            EXPECT_EQ(GetScreenWidth(), session.state.input.screen.width)
                << name_of(at) << ": " << c.name << ": the window has the recorded size";
            // Compared inside EXPECT_TRUE, so a mismatch prints the case's name and not two whole
            // state blocks.
            EXPECT_TRUE(state_block(session.state) == simulator_state(c.frame))
                << name_of(at) << ": " << c.name;
        }
    }
}

TEST_F(ReplayWorkerTest, ASeekBeyondTheWorkerWaitsForItAndArrivesExactlyWithTheBarShown) {
    GameSession session = opened();
    ReplayKeyframes& keyframes = session.replay->keyframes;
    keyframes.hold_at(1000);
    start_replay_worker(session);
    keyframes.wait_for_worker(1000);

    headless::set_draw_recording(true);
    frame_pass(session, {ReplayKey::digit_8});  // 4320, 01:12
    // Twice the time after which an idle bar hides, so the bar still being drawn below shows that
    // a waiting seek keeps it up.
    for (int i = 0; i < 2 * bar_hide_passes; ++i) frame_pass(session);
    ASSERT_TRUE(session.replay->steering.seek_target) << "it waits";
    EXPECT_EQ(keyframes.worker_frame(), 1000u);
    EXPECT_EQ(session.state.frame_number, 0u)
        << "the window neither runs the worker's way nor puts back keyframes";
    ASSERT_FALSE(headless::texts_drawn().empty());
    EXPECT_EQ(headless::texts_drawn().front(), "SEEKING 01:12") << "the progress bar names the target";

    keyframes.hold_at(std::nullopt);
    land(session);
    EXPECT_EQ(session.state.frame_number, 4320u);
    // seek_from is the frame the seek set out from; equal to the target, it means no update had to
    // be run again.
    EXPECT_EQ(session.replay->steering.seek_from, 4320u) << "the worker's keyframe of the target itself";
    EXPECT_TRUE(state_block(session.state) == simulator_state(4320));
    EXPECT_EQ(headless::texts_drawn().back(), "01:12 / 01:30  1x") << "the bar shows where the seek landed";
    // The landing pass is not counted: the bar lasts bar_hide_passes - 1 further passes and is
    // gone on the next.
    for (int i = 1; i < bar_hide_passes; ++i) frame_pass(session);
    EXPECT_FALSE(headless::texts_drawn().empty()) << "for three seconds";
    frame_pass(session);
    EXPECT_TRUE(headless::texts_drawn().empty()) << "then it hides";
}

TEST_F(ReplayWorkerTest, TheWorkersKeyframesStayWithinTheBoundSpreadEvenlyAsTheHeapAgrees) {
    // Small enough that the keyframes of a minute and a half are thinned.
    const std::size_t bound = 96 << 10;
    GameSession session = opened();
    ReplayKeyframes& keyframes = session.replay->keyframes;
    // Replaced before the worker starts, so the worker fills this store, and before heap_before is
    // read, so the old store does not distort the growth.
    keyframes = ReplayKeyframes({bound, 120, std::nullopt});
    const std::size_t heap_before = heap_bytes_in_use();
    start_replay_worker(session);
    keyframes.wait_for_worker(worker_script_updates);
    keyframes.stop_worker();  // its own state let go with its thread
    ASSERT_GT(keyframes.interval(), 120u) << "the bound was reached";
    const std::size_t counted = keyframes.bytes();
    EXPECT_LE(counted, bound);
    // The recording's last frame may be off the grid: with an interval of 240, 5400 is 22.5
    // intervals, so it would stand beside 5280.
    for (const std::uint64_t frame : frames_kept(keyframes))
        EXPECT_TRUE(frame % keyframes.interval() == 0 || frame == worker_script_updates) << frame;
    EXPECT_EQ(frames_kept(keyframes).front(), 0u);

    const std::size_t grown = heap_bytes_in_use() - heap_before;
    // Growth was measured while filling; this second reading measures what letting the store go
    // gives back, and both must come within a tenth of the store's own count.
    const std::size_t before = heap_bytes_in_use();
    keyframes = ReplayKeyframes();
    const std::size_t freed = before - heap_bytes_in_use();
    EXPECT_LE(freed, bound);
    for (const std::size_t measured : {grown, freed})
        EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(counted),
                    0.1 * static_cast<double>(counted))
            << "the store's own count agrees with the heap";
}

TEST_F(ReplayWorkerTest, ClosingAReplayEndsItsWorkerAtOnce) {
    // The whole idle level: far more than the worker runs before the close.
    constexpr const char* whole_level = "0 -\n240000 end\n";
    struct Case {
        const char* name;
        bool held;  // the worker waits where it is held
        void (*close)(GameSession&);
    };
    const std::vector<Case> cases = {
        {"stopped", false, [](GameSession& s) { s.replay->keyframes.stop_worker(); }},
        {"stopped while held", true, [](GameSession& s) { s.replay->keyframes.stop_worker(); }},
        {"the replay let go", false, [](GameSession& s) { s.replay.reset(); }},
        {"another replay in its place", false,
         [](GameSession& s) { s.replay = replay_of(read_key_script_text(worker_script)); }},
    };
    for (const Case& c : cases) {
        GameSession session = opened(whole_level);
        // Counted after the replay is open and before its worker starts, so the difference is the
        // worker alone.
        const std::size_t threads = threads_running();
        if (c.held) session.replay->keyframes.hold_at(600);
        start_replay_worker(session);
        session.replay->keyframes.wait_for_worker(600);
        ASSERT_EQ(threads_running(), threads + 1) << c.name;
        // Read before the close, as closing may drop the replay together with its keyframes.
        const std::uint64_t reached = session.replay->keyframes.worker_frame();
        c.close(session);
        EXPECT_EQ(threads_running(), threads) << c.name << ": no thread left";
        EXPECT_LT(reached, 240000u) << c.name;
        if (session.replay) {
            EXPECT_FALSE(session.replay->keyframes.worker_running()) << c.name;
        }
    }
}

}  // namespace
