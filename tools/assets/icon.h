#pragma once
// The game's application icon: the player's ship on a dark rounded square.

#include <string>
#include <vector>

#include "image.h"

/// The icon at `size` x `size` pixels.
Image draw_icon(int size);

/// The sizes installed into the icon theme.
const std::vector<int>& icon_sizes();

/// "kestrix-48.png" for 48.
std::string icon_file(int size);
