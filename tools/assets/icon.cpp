/*
 * Draws the player's ship, scaled to 86% of the icon's width, over a rounded ink square, and
 * supplies the sizes and file names under which the asset tool saves the result.
 */
#include "icon.h"

#include <algorithm>
#include <cmath>

#include "palette.h"
#include "pictures.h"

Image draw_icon(int size) {
    Image icon = make_image(size, size);
    const int radius = std::max(2, size / 6);
    fill_rounded_rect(icon, 0, 0, size, size, radius, palette::ink);
    // The ship fills most of the width, sampled nearest so its pixels stay crisp.
    const Image ship = draw_player();
    // At size 48 the 48 by 32 ship gets scale 0.86, so it becomes 41 by 28 pixels, placed at (3,
    // 10).
    const float scale = 0.86f * static_cast<float>(size) / static_cast<float>(ship.width);
    const int width = static_cast<int>(std::lround(ship.width * scale));
    const int height = static_cast<int>(std::lround(ship.height * scale));
    const int left = (size - width) / 2;
    const int top = (size - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Dividing by the scale maps back to the ship: row 27 reads 27 / 0.86 = 31, its last
            // row.
            const Rgba c = pixel(ship, static_cast<int>(static_cast<float>(x) / scale),
                                 static_cast<int>(static_cast<float>(y) / scale));
            if (c.a != 0) put(icon, left + x, top + y, c);
        }
    }
    return icon;
}

const std::vector<int>& icon_sizes() {
    static const std::vector<int> sizes{48, 64, 128, 256};
    return sizes;
}

std::string icon_file(int size) { return "kestrix-" + std::to_string(size) + ".png"; }
