#pragma once
// The session's notices and marks over the game: a few lines in a panel
// across the screen (a lost ship at the top, the warnings at start near the
// bottom), or short marks in the top right corner (MUTED, REWIND -00:05).

#include <string>
#include <vector>

enum class NoticePlace {
    top,     ///< a sixth of the way down: above the ship's start and the card of the controls
    bottom,  ///< above the bottom edge, clear of a replay's bar
};

/// Draws `lines`, the first in white and the others dimmer, in a panel
/// centred across the screen at `place`; between BeginDrawing and
/// EndDrawing, over the game.
void draw_notice(const std::vector<std::string>& lines, NoticePlace place);

/// Draws `text` in a small panel in the top right corner.
void draw_corner_mark(const std::string& text);

/// Draws `marks` side by side in the top right corner, the first rightmost.
void draw_corner_marks(const std::vector<std::string>& marks);
