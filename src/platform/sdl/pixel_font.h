#pragma once
// A small built-in font for the frames-per-second counter and the labels, drawn as filled
// squares when no outline font can be found on the machine, so that the
// counter never disappears. Each glyph is 3 x 5 cells.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sdl_backend {

inline constexpr int pixel_glyph_width = 3;
inline constexpr int pixel_glyph_height = 5;

/// One cell of a glyph to fill, in cells from the text's top-left corner.
struct PixelCell {
    int x, y;
};

/// Rows of a glyph, top first; bit 2 is the left column. Lower-case letters
/// are drawn as capitals (but for the replay bar's 'x'); characters without
/// a glyph are left blank (as is the space).
inline std::array<std::uint8_t, pixel_glyph_height> pixel_glyph(char c) {
    if (c >= 'a' && c <= 'z' && c != 'x') c = static_cast<char>(c - 'a' + 'A');
    switch (c) {
        case '0': return {7, 5, 5, 5, 7};
        case '1': return {2, 6, 2, 2, 7};
        case '2': return {7, 1, 7, 4, 7};
        case '3': return {7, 1, 7, 1, 7};
        case '4': return {5, 5, 7, 1, 1};
        case '5': return {7, 4, 7, 1, 7};
        case '6': return {7, 4, 7, 5, 7};
        case '7': return {7, 1, 1, 2, 2};
        case '8': return {7, 5, 7, 5, 7};
        case '9': return {7, 5, 7, 1, 7};
        case 'A': return {2, 5, 7, 5, 5};
        case 'B': return {6, 5, 6, 5, 6};
        case 'C': return {7, 4, 4, 4, 7};
        case 'D': return {6, 5, 5, 5, 6};
        case 'E': return {7, 4, 6, 4, 7};
        case 'F': return {7, 4, 6, 4, 4};
        case 'G': return {7, 4, 5, 5, 7};
        case 'H': return {5, 5, 7, 5, 5};
        case 'I': return {7, 2, 2, 2, 7};
        case 'J': return {1, 1, 1, 5, 7};
        case 'K': return {5, 5, 6, 5, 5};
        case 'L': return {4, 4, 4, 4, 7};
        case 'M': return {5, 7, 7, 5, 5};
        case 'N': return {5, 7, 7, 7, 5};
        case 'O': return {7, 5, 5, 5, 7};
        case 'P': return {6, 5, 6, 4, 4};
        case 'Q': return {7, 5, 5, 7, 1};
        case 'R': return {6, 5, 6, 5, 5};
        case 'S': return {3, 4, 2, 1, 6};
        case 'T': return {7, 2, 2, 2, 2};
        case 'U': return {5, 5, 5, 5, 7};
        case 'V': return {5, 5, 5, 5, 2};
        case 'W': return {5, 5, 7, 7, 5};
        case 'X': return {5, 5, 2, 5, 5};
        case 'Y': return {5, 5, 2, 2, 2};
        case 'Z': return {7, 1, 2, 4, 7};
        case '-': return {0, 0, 7, 0, 0};
        // The replay's bar: "03:12 / 20:05  1/2x".
        case ':': return {0, 2, 0, 2, 0};
        case '/': return {1, 1, 2, 4, 4};
        case 'x': return {0, 5, 2, 5, 0};
        // The card of the controls and the notices: key names, paths.
        case '.': return {0, 0, 0, 0, 2};
        case ',': return {0, 0, 0, 2, 4};
        case ';': return {0, 2, 0, 2, 4};
        case '(': return {1, 2, 2, 2, 1};
        case ')': return {4, 2, 2, 2, 4};
        case '[': return {3, 2, 2, 2, 3};
        case ']': return {6, 2, 2, 2, 6};
        case '+': return {0, 2, 7, 2, 0};
        case '=': return {0, 7, 0, 7, 0};
        case '~': return {0, 0, 3, 6, 0};
        case '_': return {0, 0, 0, 0, 7};
        case '\'': return {2, 2, 0, 0, 0};
        case '!': return {2, 2, 2, 0, 2};
        case '?': return {7, 1, 2, 0, 2};
        case '\\': return {4, 4, 2, 1, 1};
        default: return {0, 0, 0, 0, 0};
    }
}

/// True for the characters the font draws (digits, letters, and the
/// punctuation of the labels, the replay bar, the card and the notices).
inline bool has_pixel_glyph(char c) {
    const auto rows = pixel_glyph(c);
    for (std::uint8_t row : rows) {
        if (row != 0) return true;
    }
    return false;
}

/// The cells to fill for `text`, glyphs one blank column apart.
inline std::vector<PixelCell> pixel_text_cells(const std::string_view text) {
    std::vector<PixelCell> cells;
    int left = 0;
    for (char c : text) {
        const auto rows = pixel_glyph(c);
        for (int y = 0; y < pixel_glyph_height; ++y) {
            for (int x = 0; x < pixel_glyph_width; ++x) {
                if ((rows[static_cast<std::size_t>(y)] >> (pixel_glyph_width - 1 - x)) & 1u) {
                    cells.push_back(PixelCell{left + x, y});
                }
            }
        }
        left += pixel_glyph_width + 1;
    }
    return cells;
}

}  // namespace sdl_backend
