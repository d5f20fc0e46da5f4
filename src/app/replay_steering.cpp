/*
 * Turns the keys of one replay pass into a speed index, a pause toggle and at most one seek
 * target, and the speed into whole updates to run. Keys are folded in order, so each one sees the
 * pause state and target left by those before it. Only the ReplaySteering passed in outlives a
 * call; pause and seek go back as a request for the caller to carry out.
 */
#include "app/replay_steering.h"

#include <algorithm>
#include <string>

#include "replay/key_script.h"

namespace {

constexpr std::uint64_t seek_step = 10 * updates_per_second;
constexpr std::uint64_t page_step = 60 * updates_per_second;

// `from` moved `by` updates, held between the recording's start and its
// end: the sums are never formed where they could wrap.
std::uint64_t moved(std::uint64_t from, std::int64_t by, std::uint64_t updates) {
    // Clamped first, so that `updates - from` below cannot wrap.
    from = std::min(from, updates);
    if (by < 0) {
        const auto back = static_cast<std::uint64_t>(-by);
        return from > back ? from - back : 0;
    }
    const auto on = static_cast<std::uint64_t>(by);
    // Compares with the room left: from 900 of 1000, a step of 600 exceeds the 100 left and gives
    // 1000.
    return updates - from > on ? from + on : updates;
}

// Where one key takes the replay from `at`, or nothing for keys that do not seek.
std::optional<std::uint64_t> seek_of(ReplayKey key, bool paused, std::uint64_t at, std::uint64_t updates) {
    // Pausing shortens only Left and Right; the other seek keys keep their full step.
    const auto step = static_cast<std::int64_t>(paused ? 1 : seek_step);
    const auto page = static_cast<std::int64_t>(page_step);
    const auto ten = static_cast<std::int64_t>(seek_step);
    switch (key) {
        case ReplayKey::left: return moved(at, -step, updates);
        case ReplayKey::right: return moved(at, step, updates);
        case ReplayKey::seek_back: return moved(at, -ten, updates);
        case ReplayKey::seek_forward: return moved(at, ten, updates);
        case ReplayKey::page_up: return moved(at, -page, updates);
        case ReplayKey::page_down: return moved(at, page, updates);
        case ReplayKey::home: return 0;
        case ReplayKey::end: return updates;
        default: break;
    }
    if (key >= ReplayKey::digit_1 && key <= ReplayKey::digit_9) {
        const auto tenths =
            static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(ReplayKey::digit_1) + 1;
        // Split so that no recording's length overflows the product.
        return updates / 10 * tenths + updates % 10 * tenths / 10;
    }
    return std::nullopt;
}

}  // namespace

SteeringRequest steer(ReplaySteering& steering, const ReplayControls& keys, bool paused, std::uint64_t frame,
                      std::uint64_t updates) {
    SteeringRequest request;
    for (const ReplayKey key : keys) {
        steering.passes_since_key = 0;
        if (key == ReplayKey::pause) {
            request.toggle_pause = !request.toggle_pause;
            // Flips the local copy only, so that a Left or Right later in this pass steps by the
            // new state.
            paused = !paused;
        } else if (key == ReplayKey::slower) {
            if (steering.speed > 0) --steering.speed;
        } else if (key == ReplayKey::faster) {
            if (steering.speed + 1 < replay_speeds.size()) ++steering.speed;
        } else if (const auto to = seek_of(key, paused, request.seek_target.value_or(frame), updates)) {
            // An engaged optional counts even when it holds 0, so Home still seeks.
            request.seek_target = to;
        }
    }
    return request;
}

int updates_due(ReplaySteering& steering) {
    // At 1/4x the sum reaches 4 on every fourth pass, which then runs one update; the carry stays
    // within 0 to 3.
    steering.quarters_due += replay_speeds[steering.speed];
    const int due = steering.quarters_due / 4;
    steering.quarters_due %= 4;
    return due;
}

const char* speed_text(std::size_t speed) {
    static constexpr std::array<const char*, replay_speeds.size()> texts{"1/4x", "1/2x", "1x", "2x",
                                                                         "4x",   "8x",   "16x"};
    return texts[std::min(speed, texts.size() - 1)];
}

std::optional<std::uint64_t> parse_replay_time(const char* text) {
    const std::string_view all(text);
    const std::size_t colon = all.find(':');
    if (colon == std::string_view::npos) return parse_decimal(all);
    const std::string_view seconds_text = all.substr(colon + 1);
    const std::optional<std::uint64_t> minutes = parse_decimal(all.substr(0, colon));
    const std::optional<std::uint64_t> seconds = parse_decimal(seconds_text);
    // "1:05" passes, while "1:5" and "1:60" are refused.
    if (!minutes || !seconds || seconds_text.size() != 2 || *seconds >= 60) return std::nullopt;
    // Beyond any recording (years of play), and far from overflowing.
    if (*minutes > 1'000'000'000) return std::nullopt;
    // "1:05" gives 65 seconds, so update 3900.
    return (*minutes * 60 + *seconds) * updates_per_second;
}
