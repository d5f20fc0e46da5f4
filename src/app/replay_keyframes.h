#pragma once
// A replay's keyframes, the moments its seeks start from. Where the build
// has threads, a worker makes them: as the replay opens it runs the whole
// recording ahead of the player with the plain update (no sound, no
// drawing, nothing written) on a state of its own, and keeps a keyframe
// every so often in the store, spread evenly within the bound. The store is
// all it shares with the window, under one lock; a keyframe is made outside
// the lock, and what a thinning lets go is freed outside it too, so the
// window never waits on either. Without a worker (the browser build, a test
// that starts none) the window takes the keyframes itself as it plays, as
// offer() does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/keyframe_store.h"
#include "game/game_state.h"
#include "input/update_input.h"
#include "replay/key_script.h"

class ReplayKeyframes {
public:
    explicit ReplayKeyframes(KeyframePolicy policy = KeyframePolicy::spread());
    /// Ends the worker, if one runs, at once.
    ~ReplayKeyframes();
    ReplayKeyframes(ReplayKeyframes&& other) noexcept;
    ReplayKeyframes& operator=(ReplayKeyframes&& other) noexcept;
    ReplayKeyframes(const ReplayKeyframes&) = delete;
    ReplayKeyframes& operator=(const ReplayKeyframes&) = delete;

    /// Whether this build runs workers (the browser build has no threads).
    static bool workers_available();

    /// Starts the worker from `start` (a state, with `player` the recording's
    /// player at the same frame) through update `updates`. False, and no
    /// worker, where the build has no threads or one was started before.
    bool start_worker(const GameState& start, const KeyScriptPlayer& player, std::uint64_t updates);

    /// Ends the worker at once (it looks before each update and before each
    /// keyframe it adds) and waits for its thread. The keyframes stay.
    void stop_worker();

    /// True once a worker was started: the keyframes are its to make.
    bool worker_started() const;
    /// True while a worker runs: started, neither finished nor stopped.
    bool worker_running() const;
    /// Where the worker's own state stands: every keyframe up to this frame
    /// that it makes is in the store. 0 when none was started.
    std::uint64_t worker_frame() const;
    /// Asks the worker for a keyframe of exactly `frame` as it gets there
    /// (a seek waiting for it arrives without running an update).
    void want(std::uint64_t frame);
    /// Holds the worker at `frame` until another hold lets it on (nothing:
    /// to the end): where tests and benchmarks want it to stand.
    void hold_at(std::optional<std::uint64_t> frame);
    /// Waits until the worker stands at `frame` or has ended (tests and
    /// benchmarks).
    void wait_for_worker(std::uint64_t frame) const;

    /// The window's own keyframe of the moment, as KeyframeStore::offer;
    /// nothing once a worker was started.
    void offer(const GameState& state, const InputTracker& tracker, const KeyScriptPlayer::Position& player);

    /// The store's, under its lock.
    std::optional<std::uint64_t> frame_at_or_before(std::uint64_t frame) const;
    std::optional<std::uint64_t> restore_at_or_before(std::uint64_t frame, GameState& state,
                                                      InputTracker& tracker,
                                                      KeyScriptPlayer::Position& player) const;
    std::size_t bytes() const;
    std::size_t count() const;
    std::uint64_t interval() const;
    KeyframePolicy policy() const;

    struct Shared;

private:
    std::unique_ptr<Shared> shared_;
};
