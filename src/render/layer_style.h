#pragma once
// How the session's layer over the game looks (the card of the controls, the
// notices, the marks): an opaque panel of its own colour, a lighter frame,
// white text in the counter's font. The panel's colour is used for nothing
// else on screen, so a picture shows at once whether any of the layer is
// drawn.

#include <string>

#include "platform/platform.h"

inline constexpr Color layer_panel_colour{20, 34, 52, 255};
inline constexpr Color layer_frame_colour{92, 122, 160, 255};
inline constexpr Color layer_text_colour{255, 255, 255, 255};
inline constexpr Color layer_dim_text_colour{170, 190, 214, 255};

/// Room inside a panel's frame, and between two lines of text.
inline constexpr int layer_padding = 12;
inline constexpr int layer_line_gap = 3;

/// A panel at (x, y), `width` x `height`: filled, with a frame of two pixels.
inline void draw_layer_panel(int x, int y, int width, int height) {
    DrawRectangle(x, y, width, height, layer_frame_colour);
    DrawRectangle(x + 2, y + 2, width - 4, height - 4, layer_panel_colour);
}

/// The height of one line of text, gap included.
inline int layer_line_height() { return static_cast<int>(MeasureText("Mg").y) + layer_line_gap; }

/// The width DrawText gives `text`.
inline int layer_text_width(const std::string& text) { return static_cast<int>(MeasureText(text.c_str()).x); }
