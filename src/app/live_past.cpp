/*
 * Rebuilds an earlier moment of play from a keyframe and the input changes after it. note_update
 * has to run before each update, as it files the sample under the frame number the state has then.
 * go_back replays those samples through the same update, then cuts keyframes and samples back so
 * that note_update can go on from there.
 */
#include "app/live_past.h"

#include <algorithm>
#include <cassert>

#include "game/frame.h"

namespace {

// The first change after `frame`.
std::deque<SampleFrom>::const_iterator change_after(const std::deque<SampleFrom>& samples,
                                                    std::uint64_t frame) {
    return std::upper_bound(samples.begin(), samples.end(), frame,
                            [](std::uint64_t f, const SampleFrom& change) { return f < change.frame; });
}

// Lets go of the changes that no update from the oldest keyframe on reads.
void forget_older(LivePast& past) {
    // With the oldest keyframe at 120 and changes at 0, 100 and 130, the one at 0 goes; 100 stays,
    // being in force at 120.
    const std::optional<std::uint64_t> oldest = past.keyframes.oldest();
    if (!oldest) return;
    while (past.samples.size() > 1 && past.samples[1].frame <= *oldest) past.samples.pop_front();
}

}  // namespace

void note_update(LivePast& past, const GameState& state, const InputTracker& tracker,
                 const InputSample& sample) {
    if (state.frame_number >= past.keep_from) past.keyframes.offer(state, tracker);
    // A sample held over many updates takes one entry.
    if (past.samples.empty() || past.samples.back().sample != sample)
        past.samples.push_back({state.frame_number, sample});
    // Comes after the offer, which may have moved the oldest keyframe on.
    forget_older(past);
}

std::uint64_t continued_past_from(std::uint64_t recorded_updates) {
    const std::uint64_t span = KeyframePolicy::recent().recent_span.value_or(0);
    // With a span of 3600, 10000 updates give 6400; a shorter recording gives 0 instead of
    // wrapping.
    return recorded_updates > span ? recorded_updates - span : 0;
}

std::optional<std::uint64_t> oldest_kept(const LivePast& past) { return past.keyframes.oldest(); }

void go_back(LivePast& past, GameState& state, InputTracker& tracker, std::uint64_t frame) {
    if (frame >= state.frame_number) return;
    KeyScriptPlayer::Position unused;
    const std::optional<std::uint64_t> from =
        past.keyframes.restore_at_or_before(frame, state, tracker, unused);
    assert(from && "go_back before the oldest keyframe");
    if (!from) return;
    auto next = change_after(past.samples, *from);
    assert(next != past.samples.begin());
    InputSample sample = std::prev(next)->sample;
    while (state.frame_number < frame) {
        // A change applies to the update of its own frame: restored at 120 with a change at 130,
        // updates 120 to 129 read the earlier sample.
        if (next != past.samples.end() && next->frame <= state.frame_number) sample = (next++)->sample;
        // Heard and written when it first ran: its output is dropped.
        static_cast<void>(update(state, tracker.next(sample)));
    }
    // The keyframe at the frame stays, but a change there goes: that update has not run yet, and
    // note_update files its sample anew.
    past.keyframes.drop_after(frame);
    past.samples.erase(
        std::lower_bound(past.samples.begin(), past.samples.end(), frame,
                         [](const SampleFrom& change, std::uint64_t f) { return change.frame < f; }),
        past.samples.end());
}
