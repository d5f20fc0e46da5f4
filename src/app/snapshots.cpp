/*
 * Keeps spaced copies of a replay's state within a memory bound. offer adds copies and calls
 * thin_out when they exceed it; at_or_before finds where a seek can start.
 */
#include "app/snapshots.h"

#include "app/heap_use.h"

void Snapshots::offer(const GameState& state, const InputTracker& tracker, const KeyScriptPlayer& player) {
    const std::uint64_t frame = state.frame_number;
    // Frames replayed after a seek may already be kept; copying them again would count their bytes
    // twice.
    if (frame % interval_ != 0 || kept_.contains(frame)) return;
    const std::size_t before = heap_bytes_in_use();
    Snapshot& kept = kept_[frame];
    kept.state = state;
    kept.tracker = tracker;
    kept.player = player.position();
    const std::size_t after = heap_bytes_in_use();
    // Heap growth measures the copy; a shrink counts as 0 instead of wrapping.
    kept.bytes = sizeof(Snapshot) + (after > before ? after - before : 0);
    bytes_ += kept.bytes;
    while (bytes_ > bound_ && kept_.size() > 1) thin_out();
}

void Snapshots::thin_out() {
    // From 120 to 240, frames 120 and 360 go; frame 0 divides evenly and stays.
    interval_ *= 2;
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->first % interval_ == 0) {
            ++it;
            continue;
        }
        bytes_ -= it->second.bytes;
        it = kept_.erase(it);
    }
}

const Snapshot* Snapshots::at_or_before(std::uint64_t frame) const {
    auto it = kept_.upper_bound(frame);
    if (it == kept_.begin()) return nullptr;
    return &std::prev(it)->second;
}
