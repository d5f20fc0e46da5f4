/*
 * Formats a replay's position as text and draws it with a progress track. The layout is stacked
 * upwards from the bottom edge: track, text, then the top of the dark strip, which is drawn first
 * so that the rest lies over it.
 */
#include "render/replay_bar.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"

namespace {

constexpr int margin = 8;
constexpr int track_height = 4;
constexpr int mark_width = 4;
constexpr int mark_height = 14;
constexpr Color strip_colour{0, 0, 0, 160};
constexpr Color track_colour{90, 90, 90, 255};

}  // namespace

std::string replay_time_text(std::uint64_t updates) {
    // Whole seconds, rounded down: 11550 updates are 192 seconds, shown as "03:12".
    const std::uint64_t seconds = updates / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

std::string replay_bar_text(const ReplayBarView& view) {
    return replay_time_text(view.frame) + " / " + replay_time_text(view.updates) + "  " + view.speed;
}

void draw_replay_bar(const ReplayBarView& view) {
    const int width = GetScreenWidth();
    const int height = GetScreenHeight();
    const int track_width = std::max(0, width - 2 * margin);
    const int track_top = height - margin / 2 - track_height;
    const std::string text = replay_bar_text(view);
    const Vector2 size = MeasureText(text.c_str());
    // With text 20 pixels high, the track starts 8 above the bottom edge, the text 31 and the
    // strip 35.
    const int text_top = track_top - 3 - static_cast<int>(size.y);
    const int strip_top = text_top - 4;
    DrawRectangle(0, strip_top, width, height - strip_top, strip_colour);

    // An empty recording counts as fully played, which also avoids dividing by zero. A frame past
    // the end is capped so the white part stays within the track.
    const double share = view.updates == 0 ? 1.0
                                           : static_cast<double>(std::min(view.frame, view.updates)) /
                                                 static_cast<double>(view.updates);
    DrawRectangle(margin, track_top, track_width, track_height, track_colour);
    DrawRectangle(margin, track_top, static_cast<int>(share * track_width), track_height, WHITE);

    DrawText(text.c_str(), margin, text_top, WHITE);
    if (view.paused) {
        // Two bars with a gap of the same width take three mark widths, ending at the right
        // margin.
        const int x = width - margin - 3 * mark_width;
        const int y = track_top - 3 - mark_height;
        DrawRectangle(x, y, mark_width, mark_height, WHITE);
        DrawRectangle(x + 2 * mark_width, y, mark_width, mark_height, WHITE);
    }
}
