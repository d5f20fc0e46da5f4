#pragma once
// Copies of a replay's state kept as it plays or runs ahead, so that a seek
// starts from the nearest one at or before its target instead of from the
// start. Copies are taken every `interval` updates and kept within a bound
// on the memory they hold: when it is reached, every other one is let go
// and the interval doubles, so what is kept stays evenly spread.

#include <cstddef>
#include <cstdint>
#include <map>

#include "game/game_state.h"
#include "input/update_input.h"
#include "replay/key_script.h"

/// Everything a replay needs to go on exactly from one update: the game, the
/// key edges' memory and where the recording is read.
struct Snapshot {
    GameState state;
    InputTracker tracker;
    KeyScriptPlayer::Position player;
    std::size_t bytes = 0;  ///< the heap the copy holds
};

class Snapshots {
public:
    static constexpr std::size_t default_bound = std::size_t{128} << 20;
    /// Two seconds of game time.
    static constexpr std::uint64_t first_interval = 120;

    explicit Snapshots(std::size_t bound = default_bound, std::uint64_t interval = first_interval)
        : bound_(bound), interval_(interval) {}

    /// Keeps a copy when the state's frame number falls on the interval and
    /// none is kept there yet; then thins the copies out while they hold more
    /// than the bound (the one at the start is always kept).
    void offer(const GameState& state, const InputTracker& tracker, const KeyScriptPlayer& player);

    /// The copy nearest at or before `frame`, or null when there is none.
    const Snapshot* at_or_before(std::uint64_t frame) const;

    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return kept_.size(); }
    std::uint64_t interval() const { return interval_; }

private:
    void thin_out();

    std::map<std::uint64_t, Snapshot> kept_;  // by frame number
    std::size_t bound_;
    std::uint64_t interval_;
    std::size_t bytes_ = 0;
};
