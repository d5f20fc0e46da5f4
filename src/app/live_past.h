#pragma once
// The recent past of a played game, kept so that the game can be taken
// back into it: keyframes in the live game's store (the recent policy: the
// last minute at least, within its bound) and the sample every update since
// the oldest keyframe read. Going back to a moment between two keyframes
// puts the one before it back and runs the pure update on from there with
// the samples kept, so the game reaches exactly the state it had.

#include <cstdint>
#include <deque>
#include <optional>

#include "app/keyframe_store.h"
#include "game/game_state.h"
#include "input/update_input.h"

/// The sample of the updates from `frame` on, until the next change.
struct SampleFrom {
    std::uint64_t frame = 0;
    InputSample sample;
};

struct LivePast {
    KeyframeStore keyframes{KeyframePolicy::recent()};
    /// Each change of the sample, oldest first; the first is in force at the
    /// oldest keyframe.
    std::deque<SampleFrom> samples;
    /// No keyframe of a moment before it is taken: a continued session
    /// running through its recording keeps only what a rewind can reach.
    std::uint64_t keep_from = 0;
};

/// Before an update of the played game (`state` as it is before it): a
/// keyframe of the moment when the store wants one, and the update's
/// sample.
void note_update(LivePast& past, const GameState& state, const InputTracker& tracker,
                 const InputSample& sample);

/// Where a continued session's past begins: its recording's last
/// recent_span updates (what is handed to the player and the span before).
std::uint64_t continued_past_from(std::uint64_t recorded_updates);

/// The earliest moment the game can be taken back to (the frame number of
/// the oldest keyframe), or nothing before the first update.
std::optional<std::uint64_t> oldest_kept(const LivePast& past);

/// Takes the game back to the moment before update `frame`, from
/// oldest_kept() up to the game's frame number: the keyframe at or before
/// it is put back and the updates from there to `frame` run with the
/// samples kept, their sounds and spawning lines dropped. What was kept of
/// the moments after `frame` is let go: the game goes on from there anew.
void go_back(LivePast& past, GameState& state, InputTracker& tracker, std::uint64_t frame);
