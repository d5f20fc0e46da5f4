#pragma once
// The size the game's window opens at, which the headless back end also
// starts with.

/// Pixels.
inline constexpr int start_width = 1300;
inline constexpr int start_height = 750;
