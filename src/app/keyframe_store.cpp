/*
 * Keeps keyframes in a map ordered by frame number, with a running byte count beside it. Each add
 * puts the keyframe in, then lets others go until the count is within the bound or nothing more
 * may go. Thinning also raises the interval that wants() tests, so later offers come as sparsely
 * as what was kept. All removals go through drop(), which keeps the byte count in step with the
 * map.
 */
#include "app/keyframe_store.h"

#include <iterator>

namespace {

// A keyframe's place in the map, beside the keyframe itself.
constexpr std::size_t map_node_bytes = 4 * sizeof(void*) + sizeof(std::uint64_t);

std::size_t bytes_of(const Keyframe& keyframe) { return keyframe.bytes() + map_node_bytes; }

}  // namespace

void KeyframeStore::offer(const GameState& state, const InputTracker& tracker,
                          const KeyScriptPlayer::Position& player) {
    if (wants(state.frame_number)) add(Keyframe::of(state, tracker, player));
}

void KeyframeStore::add(Keyframe keyframe) {
    std::vector<Keyframe> let_go;
    add(std::move(keyframe), let_go);
}

void KeyframeStore::add(Keyframe keyframe, std::vector<Keyframe>& let_go) {
    const std::uint64_t frame = keyframe.frame();
    // The old one has to go first: emplace leaves an existing key as it is, and its bytes would
    // stay counted.
    if (auto old = kept_.find(frame); old != kept_.end()) drop(old, &let_go);
    bytes_ += bytes_of(keyframe);
    kept_.emplace(frame, std::move(keyframe));
    let_go_over_bound(&let_go);
}

void KeyframeStore::let_go_over_bound(std::vector<Keyframe>* let_go) {
    // The last keyframe stays even when it alone is over the bound.
    while (bytes_ > policy_.bound && kept_.size() > 1) {
        // The recent past lets the oldest go while the span stays covered without it.
        if (policy_.recent_span &&
            std::next(kept_.begin())->first + *policy_.recent_span <= kept_.rbegin()->first) {
            // With a span of 3600 and keyframes every 60, the one at 0 goes once the newest is at
            // 3660, since 60 + 3600 <= 3660; with the newest at 3600 it stays.
            drop(kept_.begin(), let_go);
            continue;
        }
        // Nothing more can go, so the store stays over its bound rather than looping forever.
        if (!thin_out(let_go)) return;
    }
}

bool KeyframeStore::thin_out(std::vector<Keyframe>* let_go) {
    // What always stays: the start of a spread; the newest of the recent
    // past, and the one its span goes back to.
    const std::uint64_t oldest = kept_.begin()->first;
    const std::uint64_t newest = kept_.rbegin()->first;
    std::uint64_t first_staying = oldest;
    // The subtraction is unsigned and would wrap while the newest frame is smaller than the span.
    if (policy_.recent_span && newest >= *policy_.recent_span)
        first_staying = frame_at_or_before(newest - *policy_.recent_span).value_or(oldest);
    const auto stays = [&](std::uint64_t frame) {
        return frame == first_staying || (policy_.recent_span && frame == newest);
    };
    // The interval doubles until one goes: every frame but 0 is off it in the end.
    do {
        // From 120 to 240, keyframes at 0, 120, 240 and 360 leave 0 and 240. The interval stays
        // doubled even when a round drops nothing.
        interval_ *= 2;
        bool dropped = false;
        for (auto it = kept_.begin(); it != kept_.end();) {
            // Taken before the drop, which invalidates only the erased iterator.
            auto next = std::next(it);
            if (it->first % interval_ != 0 && !stays(it->first)) {
                drop(it, let_go);
                dropped = true;
            }
            it = next;
        }
        if (dropped) return true;
    } while (interval_ <= newest);
    return false;
}

void KeyframeStore::drop(std::map<std::uint64_t, Keyframe>::iterator at, std::vector<Keyframe>* let_go) {
    bytes_ -= bytes_of(at->second);
    // Moved out before the erase, so the caller decides when it is freed; without a list the erase
    // frees it.
    if (let_go) let_go->push_back(std::move(at->second));
    kept_.erase(at);
}

std::optional<std::uint64_t> KeyframeStore::frame_at_or_before(std::uint64_t frame) const {
    // The first keyframe after the frame, so the one before it is the answer: with 0 and 120 kept,
    // 119 gives 0 and 120 gives 120.
    auto it = kept_.upper_bound(frame);
    if (it == kept_.begin()) return std::nullopt;
    return std::prev(it)->first;
}

std::optional<std::uint64_t> KeyframeStore::restore_at_or_before(std::uint64_t frame, GameState& state,
                                                                 InputTracker& tracker,
                                                                 KeyScriptPlayer::Position& player) const {
    auto it = kept_.upper_bound(frame);
    if (it == kept_.begin()) return std::nullopt;
    --it;
    it->second.restore(state, tracker, player);
    return it->first;
}

void KeyframeStore::drop_after(std::uint64_t frame) {
    // A keyframe exactly at the frame stays, and a thinned interval is not narrowed again.
    for (auto it = kept_.upper_bound(frame); it != kept_.end();) {
        auto next = std::next(it);
        drop(it);
        it = next;
    }
}

std::optional<std::uint64_t> KeyframeStore::oldest() const {
    if (kept_.empty()) return std::nullopt;
    return kept_.begin()->first;
}

std::optional<std::uint64_t> KeyframeStore::newest() const {
    if (kept_.empty()) return std::nullopt;
    return kept_.rbegin()->first;
}
