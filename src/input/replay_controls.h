#pragma once
// The keys that steer a replay, as data: each back end notes the presses
// since the last pass (take_replay_controls in platform.h) and the session
// makes of them what they mean at that moment (a Left while paused steps
// back one update, while playing it seeks ten seconds back). The game's own
// keys never reach a replay's rules, so none of these changes a recording.

#include <array>
#include <cstddef>
#include <cstdint>

enum class ReplayKey : std::uint8_t {
    pause,         ///< Space (P and the pad's Start come as pause controls)
    left,          ///< paused: one update back; playing: ten seconds back
    right,         ///< paused: one update on; playing: ten seconds on
    page_up,       ///< a minute back
    page_down,     ///< a minute on
    home,          ///< the start
    end,           ///< the end
    slower,        ///< `-`
    faster,        ///< `+`
    seek_back,     ///< the pad's left shoulder: ten seconds back
    seek_forward,  ///< the pad's right shoulder: ten seconds on
    digit_1,       ///< 10% of the recording; digit_2 to digit_9 follow in order
    digit_2,
    digit_3,
    digit_4,
    digit_5,
    digit_6,
    digit_7,
    digit_8,
    digit_9,
};

/// The digit key for 1 to 9.
constexpr ReplayKey digit_key(int digit) {
    return static_cast<ReplayKey>(static_cast<int>(ReplayKey::digit_1) + digit - 1);
}

/// The replay keys pressed since the last pass, in order. A pass sees a
/// handful at most; presses beyond the room are dropped.
struct ReplayControls {
    static constexpr std::size_t room = 16;
    std::array<ReplayKey, room> presses{};
    std::size_t count = 0;

    void add(ReplayKey key) {
        if (count < room) presses[count++] = key;
    }
    const ReplayKey* begin() const { return presses.data(); }
    const ReplayKey* end() const { return presses.data() + count; }
    bool empty() const { return count == 0; }
};
