#pragma once
// Input as data: what the player gives one update. The game fills it from
// the keyboard, the simulator from a key script, a replay from a recording;
// the rules read nothing else, so every run can be written down and played
// again exactly.

#include <array>
#include <cstdint>

#include "common/window_size.h"

/// The five keys the rules know.
enum class GameKey : std::uint8_t { w, a, s, d, space };

inline constexpr std::array<GameKey, 5> game_keys{GameKey::w, GameKey::a, GameKey::s, GameKey::d,
                                                  GameKey::space};

/// A set of game keys, one bit each.
struct KeySet {
    std::uint8_t bits = 0;

    bool has(GameKey key) const { return (bits & bit(key)) != 0; }
    void add(GameKey key) { bits = static_cast<std::uint8_t>(bits | bit(key)); }
    bool operator==(const KeySet&) const = default;

    static std::uint8_t bit(GameKey key) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(key));
    }
};

/// Keys in `a` that are not in `b`.
inline KeySet minus(KeySet a, KeySet b) { return KeySet{static_cast<std::uint8_t>(a.bits & ~b.bits)}; }

/// What is held and how large the screen is just before one update; a
/// recording is the sequence of these.
struct InputSample {
    KeySet held;
    ScreenSize screen = start_screen;
    bool operator==(const InputSample&) const = default;
};

/// The record one update reads: each key down, pressed (down now, not in
/// the update before) or released (down in the update before, not now), and
/// the screen size.
struct UpdateInput {
    KeySet down;
    KeySet pressed;
    KeySet released;
    ScreenSize screen = start_screen;
};

/// Turns each update's sample into its record; the edges come from the
/// held keys of this update and the one before (none before the first).
struct InputTracker {
    KeySet held_before;

    UpdateInput next(const InputSample& sample) {
        const UpdateInput input{sample.held, minus(sample.held, held_before), minus(held_before, sample.held),
                                sample.screen};
        held_before = sample.held;
        return input;
    }
};
