#include "app/replay_keyframes.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "game/frame.h"

namespace {

constexpr std::uint64_t no_frame = std::numeric_limits<std::uint64_t>::max();

// The one place that knows whether the build has threads: the browser build
// has none, and its replays take their keyframes as they play.
#if defined(KESTRIX_HAVE_THREADS)
constexpr bool threads_in_build = true;

// The worker yields the processor to the window's thread (and the display
// server drawing its frames) whenever both want it: a niceness of 5 for
// this thread alone, so that a playing replay keeps its pace on a machine
// with two cores; a seek that waits for the worker leaves it a core of its own.
void yield_to_the_window() { setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5); }
#else
constexpr bool threads_in_build = false;

void yield_to_the_window() {}
#endif

}  // namespace

// What the window and the worker share: the store, under `lock`, and where
// the worker stands. Lives on the heap, so that moving a ReplayKeyframes
// leaves the worker's reference to it alone. Once a worker is started, only
// it changes the store (the window only reads it, under the lock), so the
// worker reads it without the lock and locks only to add.
struct ReplayKeyframes::Shared {
    explicit Shared(KeyframePolicy policy) : store(policy) {}

    mutable std::mutex lock;
    KeyframeStore store;

    std::thread thread;
    std::atomic<bool> started{false};
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> frame{0};
    std::atomic<std::uint64_t> wanted{no_frame};
    std::atomic<std::uint64_t> hold{no_frame};
};

namespace {

// How often a held worker, and whoever waits for one, look again.
constexpr std::chrono::milliseconds look_again{1};

// Whether the worker keeps a keyframe of `frame`: the store wants one there,
// a seek waits for exactly that frame, or it is the recording's end.
bool keeps(const ReplayKeyframes::Shared& shared, std::uint64_t frame, std::uint64_t updates) {
    return frame == updates || frame == shared.wanted.load(std::memory_order_relaxed) ||
           shared.store.wants(frame);
}

// Says the worker stands at `frame` with its keyframes up to there in the
// store, then waits while it is held there. False once asked to stop.
bool stand_at(ReplayKeyframes::Shared& shared, std::uint64_t frame) {
    shared.frame.store(frame, std::memory_order_release);
    while (shared.hold.load(std::memory_order_relaxed) <= frame && !shared.stop.load())
        std::this_thread::sleep_for(look_again);
    return !shared.stop.load(std::memory_order_relaxed);
}

// The worker: the recording's updates run on its own state, a keyframe made
// (outside the lock) wherever one is kept, added under the lock, and what
// the adding let go freed after it.
void run_worker(ReplayKeyframes::Shared& shared, GameState state, KeyScriptPlayer player,
                std::uint64_t updates) {
    yield_to_the_window();
    InputTracker tracker;
    std::vector<Keyframe> let_go;
    while (!shared.stop.load(std::memory_order_relaxed)) {
        const std::uint64_t frame = state.frame_number;
        if (keeps(shared, frame, updates)) {
            Keyframe keyframe = Keyframe::of(state, tracker, player.position());
            if (shared.stop.load(std::memory_order_relaxed)) break;
            {
                // Said under the lock that the window reads the store under:
                // whoever finds this keyframe finds the worker there too, and
                // a seek that waits for the worker does not take its keyframe
                // for one it has to run on from alone.
                const std::lock_guard<std::mutex> guard(shared.lock);
                shared.frame.store(frame, std::memory_order_release);
                shared.store.add(std::move(keyframe), let_go);
            }
            let_go.clear();
        }
        if (!stand_at(shared, frame) || frame >= updates) break;
        // Nobody hears or reads what the worker's updates give out.
        update(state, tracker.next(player.sample(frame)));
    }
    shared.running.store(false);
}

}  // namespace

ReplayKeyframes::ReplayKeyframes(KeyframePolicy policy) : shared_(std::make_unique<Shared>(policy)) {}

ReplayKeyframes::~ReplayKeyframes() { stop_worker(); }

ReplayKeyframes::ReplayKeyframes(ReplayKeyframes&& other) noexcept = default;

ReplayKeyframes& ReplayKeyframes::operator=(ReplayKeyframes&& other) noexcept {
    if (this != &other) {
        stop_worker();
        shared_ = std::move(other.shared_);
    }
    return *this;
}

bool ReplayKeyframes::workers_available() { return threads_in_build; }

bool ReplayKeyframes::start_worker(const GameState& start, const KeyScriptPlayer& player,
                                   std::uint64_t updates) {
    if (!workers_available() || shared_->started.load()) return false;
    Shared& shared = *shared_;
    shared.started.store(true);
    shared.running.store(true);
    shared.frame.store(start.frame_number);
    shared.thread = std::thread(run_worker, std::ref(shared), start, player, updates);
    return true;
}

void ReplayKeyframes::stop_worker() {
    if (!shared_ || !shared_->thread.joinable()) return;
    shared_->stop.store(true);
    shared_->thread.join();
}

bool ReplayKeyframes::worker_started() const { return shared_->started.load(); }

bool ReplayKeyframes::worker_running() const { return shared_->running.load(); }

std::uint64_t ReplayKeyframes::worker_frame() const { return shared_->frame.load(std::memory_order_acquire); }

void ReplayKeyframes::want(std::uint64_t frame) { shared_->wanted.store(frame, std::memory_order_relaxed); }

void ReplayKeyframes::hold_at(std::optional<std::uint64_t> frame) {
    shared_->hold.store(frame.value_or(no_frame));
}

void ReplayKeyframes::wait_for_worker(std::uint64_t frame) const {
    while (shared_->running.load() && shared_->frame.load() < frame) std::this_thread::sleep_for(look_again);
}

void ReplayKeyframes::offer(const GameState& state, const InputTracker& tracker,
                            const KeyScriptPlayer::Position& player) {
    if (shared_->started.load()) return;
    // No worker: only this thread adds, so making the keyframe needs no lock.
    if (!shared_->store.wants(state.frame_number)) return;
    Keyframe keyframe = Keyframe::of(state, tracker, player);
    const std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->store.add(std::move(keyframe));
}

std::optional<std::uint64_t> ReplayKeyframes::frame_at_or_before(std::uint64_t frame) const {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->store.frame_at_or_before(frame);
}

std::optional<std::uint64_t> ReplayKeyframes::restore_at_or_before(std::uint64_t frame, GameState& state,
                                                                   InputTracker& tracker,
                                                                   KeyScriptPlayer::Position& player) const {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->store.restore_at_or_before(frame, state, tracker, player);
}

std::size_t ReplayKeyframes::bytes() const {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->store.bytes();
}

std::size_t ReplayKeyframes::count() const {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->store.count();
}

std::uint64_t ReplayKeyframes::interval() const {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->store.interval();
}

KeyframePolicy ReplayKeyframes::policy() const {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->store.policy();
}
