#pragma once
// The size of the drawable area, and the size the game's window opens at,
// which the headless back end and every recorded session also start with.

/// Pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

/// The window every session starts with.
inline constexpr ScreenSize start_screen{1300, 750};
