#pragma once
// The keyboard as two snapshots, current and previous, kept apart from SDL so
// the edge rules can be checked without a window.

#include <bitset>

namespace sdl_backend {

struct KeyState {
    static constexpr int key_count = 512;
    std::bitset<key_count> current;
    std::bitset<key_count> previous;

    /// Starts an event poll: what was held becomes the previous state.
    void begin_poll() { previous = current; }

    /// Applies one key event. Auto-repeat and unknown keys (0 or out of
    /// range) change nothing.
    void apply(int key, bool down, bool repeat) {
        if (repeat || !in_range(key)) return;
        current[static_cast<std::size_t>(key)] = down;
    }

    bool is_down(int key) const { return in_range(key) && now(key); }
    bool is_pressed(int key) const { return in_range(key) && now(key) && !before(key); }
    bool is_released(int key) const { return in_range(key) && !now(key) && before(key); }

private:
    static bool in_range(int key) { return key > 0 && key < key_count; }
    bool now(int key) const { return current[static_cast<std::size_t>(key)]; }
    bool before(int key) const { return previous[static_cast<std::size_t>(key)]; }
};

}  // namespace sdl_backend
