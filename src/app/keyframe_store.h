#pragma once
// Keyframes of a session, taken every so many updates as it runs and kept
// within a bound on the memory they hold: the moments a seek or a rewind
// starts from. A policy says how they stay within the bound:
// - spread over the whole run (a replay): when the bound is reached, every
//   other one is let go and the interval doubles, so what is kept stays
//   evenly spread; the one at the start always stays;
// - the recent past (the live game's rewind): the oldest go first, as long
//   as the span kept back from the newest stays whole; only then are they
//   thinned as a replay's are (the newest always stays).
//
// Made to be shared later by two threads under one lock (a worker adding
// keyframes while the window seeks): a keyframe is made from a state alone
// (Keyframe::of, outside any lock) and added whole, and a look-up copies the
// keyframe into the caller's own state, handing out nothing that points
// into the store.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/keyframe.h"

struct KeyframePolicy {
    std::size_t bound;             ///< bytes the keyframes may hold
    std::uint64_t first_interval;  ///< updates from one keyframe to the next, until thinned
    /// The recent past: how many updates back from the newest keyframe are
    /// always covered. Nothing for a policy that spreads keyframes over the
    /// whole run.
    std::optional<std::uint64_t> recent_span;

    /// A replay's: 128 MiB, a keyframe every two seconds at first.
    static KeyframePolicy spread() { return {std::size_t{128} << 20, 120, std::nullopt}; }
    /// The live game's: 64 MiB, a keyframe every second, the last minute
    /// always covered.
    static KeyframePolicy recent() { return {std::size_t{64} << 20, 60, 3600}; }
};

class KeyframeStore {
public:
    explicit KeyframeStore(KeyframePolicy policy = KeyframePolicy::spread())
        : policy_(policy), interval_(policy.first_interval) {}

    /// Whether a keyframe of the moment before update `frame` (a state whose
    /// frame_number is `frame`) would be kept: the frame falls on the
    /// interval and no keyframe is kept there yet.
    bool wants(std::uint64_t frame) const { return frame % interval_ == 0 && !kept_.contains(frame); }

    /// Adds a keyframe of the moment when wants() says so.
    void offer(const GameState& state, const InputTracker& tracker,
               const KeyScriptPlayer::Position& player = {});

    /// Keeps `keyframe` (in place of one at its frame), then lets keyframes
    /// go as the policy says while they hold more than the bound.
    void add(Keyframe keyframe);
    /// add, with the keyframes let go moved into `let_go` rather than freed:
    /// a store shared under a lock frees them after the lock (a thinning lets
    /// go of hundreds at once).
    void add(Keyframe keyframe, std::vector<Keyframe>& let_go);

    /// The frame of the nearest keyframe at or before `frame`, or nothing.
    std::optional<std::uint64_t> frame_at_or_before(std::uint64_t frame) const;

    /// Puts the nearest keyframe at or before `frame` into the caller's
    /// state (Keyframe::restore) and returns its frame; nothing, and nothing
    /// changed, when there is none.
    std::optional<std::uint64_t> restore_at_or_before(std::uint64_t frame, GameState& state,
                                                      InputTracker& tracker,
                                                      KeyScriptPlayer::Position& player) const;

    /// Lets go every keyframe after `frame`: the session went back there and
    /// goes on from it anew (a rewind).
    void drop_after(std::uint64_t frame);

    /// The heap the keyframes hold, by their own count.
    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return kept_.size(); }
    std::uint64_t interval() const { return interval_; }
    const KeyframePolicy& policy() const { return policy_; }
    /// The frames of the oldest and the newest keyframe, or nothing.
    std::optional<std::uint64_t> oldest() const;
    std::optional<std::uint64_t> newest() const;

private:
    // The keyframes let go go into `let_go` when it is not null.
    void let_go_over_bound(std::vector<Keyframe>* let_go);
    // Doubles the interval and lets go what falls off it; false when nothing
    // but what always stays is left.
    bool thin_out(std::vector<Keyframe>* let_go);
    void drop(std::map<std::uint64_t, Keyframe>::iterator at, std::vector<Keyframe>* let_go = nullptr);

    KeyframePolicy policy_;
    std::uint64_t interval_;
    std::map<std::uint64_t, Keyframe> kept_;  // by frame number
    std::size_t bytes_ = 0;
};
