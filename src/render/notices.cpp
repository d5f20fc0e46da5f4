/*
 * Draws centred notices and corner marks as panels fitted to their text. Both kinds measure the
 * text first, then draw the panel and the text over it. Nothing is kept between calls, so a notice
 * or mark has to be drawn again in each frame that shows it.
 */
#include "render/notices.h"

#include <algorithm>

#include "render/layer_style.h"

namespace {

// A replay's bar takes the bottom 30 pixels or so.
constexpr int bottom_room = 48;
constexpr int corner_margin = 8;

}  // namespace

void draw_notice(const std::vector<std::string>& lines, NoticePlace place) {
    if (lines.empty()) return;
    const int line = layer_line_height();
    int inner_width = 0;
    for (const std::string& text : lines) inner_width = std::max(inner_width, layer_text_width(text));
    const int width = inner_width + 2 * layer_padding;
    // The last line needs no gap below it: two lines of 23 pixels give 46 + 24 - 3 = 67.
    const int height = static_cast<int>(lines.size()) * line + 2 * layer_padding - layer_line_gap;
    const int x = std::max(0, (GetScreenWidth() - width) / 2);
    const int y = place == NoticePlace::top ? GetScreenHeight() / 6
                                            : std::max(0, GetScreenHeight() - bottom_room - height);
    draw_layer_panel(x, y, width, height);
    int top = y + layer_padding;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int left = x + (width - layer_text_width(lines[i])) / 2;
        DrawText(lines[i].c_str(), left, top, i == 0 ? layer_text_colour : layer_dim_text_colour);
        top += line;
    }
}

namespace {

// Draws the mark with its right edge at `right`; returns its left edge.
int draw_mark_left_of(int right, const std::string& text) {
    const int width = layer_text_width(text) + 2 * layer_padding;
    const int height = layer_line_height() - layer_line_gap + layer_padding;
    // A mark too wide for the room left starts at the screen's edge, keeping the beginning of its
    // text visible.
    const int x = std::max(0, right - width);
    draw_layer_panel(x, corner_margin, width, height);
    DrawText(text.c_str(), x + layer_padding, corner_margin + layer_padding / 2, layer_text_colour);
    return x;
}

}  // namespace

void draw_corner_mark(const std::string& text) { draw_corner_marks({text}); }

void draw_corner_marks(const std::vector<std::string>& marks) {
    int right = GetScreenWidth() - corner_margin;
    // Each mark's left edge sets the next one's right edge. On a screen 1280 wide the first ends
    // at 1272; if it is 80 wide, the next ends at 1184.
    for (const std::string& text : marks) right = draw_mark_left_of(right, text) - corner_margin;
}
