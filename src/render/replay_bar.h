#pragma once
// The bar drawn over a replay: a thin progress bar along the bottom edge,
// the time played and the recording's length ("03:12 / 20:05"), the speed,
// and a pause mark while paused.

#include <cstdint>
#include <string>

struct ReplayBarView {
    std::uint64_t frame = 0;    ///< updates played
    std::uint64_t updates = 0;  ///< the recording's length in updates
    const char* speed = "1x";
    bool paused = false;
};

/// "mm:ss" for a number of updates at 60 a second; minutes take as many
/// digits as they need beyond two.
std::string replay_time_text(std::uint64_t updates);

/// The bar's text: "03:12 / 20:05  1x".
std::string replay_bar_text(const ReplayBarView& view);

/// Draws the bar at the bottom of the screen; between BeginDrawing and
/// EndDrawing, over the game.
void draw_replay_bar(const ReplayBarView& view);
