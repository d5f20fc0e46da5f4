#pragma once
// Fixtures of the blitter's tests: a picture whose every pixel differs, with
// transparent, half transparent and opaque pixels, and a frame with a
// pattern under it, so that a pixel taken from the wrong place or blended
// the wrong way shows.

#include "platform/blit/blit.h"

inline blit::Image patterned_picture(int width, int height) {
    blit::Image picture = blit::make_image(width, height, blit::Rgba{0, 0, 0, 0});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            static constexpr std::uint8_t alphas[] = {255, 0, 128, 255, 37, 255, 200, 1};
            const auto alpha = alphas[static_cast<std::size_t>(x + 3 * y) % std::size(alphas)];
            picture.pixels[static_cast<std::size_t>(y * width + x)] = blit::pack(
                blit::Rgba{static_cast<std::uint8_t>(20 + 9 * x), static_cast<std::uint8_t>(30 + 7 * y),
                           static_cast<std::uint8_t>(x * y % 256), alpha});
        }
    }
    return picture;
}

inline blit::Image patterned_frame(int width, int height) {
    blit::Image frame = blit::make_image(width, height, blit::Rgba{0, 0, 0, 255});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.pixels[static_cast<std::size_t>(y * width + x)] = blit::pack(
                blit::Rgba{static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(255 - y * 4),
                           static_cast<std::uint8_t>((x + y) * 3), 255});
        }
    }
    return frame;
}

struct PlacementCase {
    const char* name;
    blit::Placement placement;
    bool against_reference = true;  ///< compared with the per-pixel reference
    bool against_sdl = true;        ///< compared with SDL's software renderer
};

// The sprites both the blitter's own tests and its comparison with SDL draw:
// a patterned_picture(12, 10) on a patterned_frame of this size.
inline constexpr int case_frame_width = 40;
inline constexpr int case_frame_height = 30;
inline const PlacementCase placement_cases[] = {
    {"inside", {0, 0, 12, 10, 5, 6, 12, 10}},
    {"part of the picture", {3, 2, 6, 5, 9, 9, 6, 5}},
    {"clipped at the left", {0, 0, 12, 10, -5, 4, 12, 10}},
    {"clipped at the top", {0, 0, 12, 10, 7, -6, 12, 10}},
    {"clipped at the right", {0, 0, 12, 10, 33, 8, 12, 10}},
    {"clipped at the bottom", {0, 0, 12, 10, 2, 25, 12, 10}},
    {"clipped at the right and bottom", {0, 0, 12, 10, 33, 25, 12, 10}},
    {"clipped at a corner", {0, 0, 12, 10, 35, -4, 12, 10}},
    {"corner truncated toward zero", {0, 0, 12, 10, -4.5f, 3.7f, 12, 10}},
    {"off screen left", {0, 0, 12, 10, -12, 5, 12, 10}},
    {"off screen right", {0, 0, 12, 10, 40, 5, 12, 10}},
    {"off screen below", {0, 0, 12, 10, 4, 30, 12, 10}},
    {"origin shifts it", {0, 0, 12, 10, 20, 15, 12, 10, 6, 5}},
    {"tinted", {0, 0, 12, 10, 5, 6, 12, 10, 0, 0, 0, {200, 90, 255, 255}}},
    {"half transparent", {0, 0, 12, 10, 5, 6, 12, 10, 0, 0, 0, {255, 255, 255, 128}}},
    {"tinted and clipped", {0, 0, 12, 10, -3, 24, 12, 10, 0, 0, 0, {10, 250, 100, 77}}},
    {"scaled up twice", {0, 0, 12, 10, 3, 2, 24, 20}},
    {"scaled down by half", {0, 0, 12, 10, 3, 2, 6, 5}},
    {"scaled unevenly", {0, 0, 12, 10, 3, 2, 16, 20}},
    // The blitter steps through the source as SDL does; at 12 to 17 columns
    // the reference's exact division picks a neighbouring column now and then.
    {"scaled unevenly, tinted", {0, 0, 12, 10, 3, 2, 17, 13, 0, 0, 0, {255, 128, 255, 200}}, false},
    // SDL clips the destination first and scales the source rectangle with
    // it, with rounding of its own: a scaled sprite cut by an edge differs
    // from SDL's by a column (66 pixels here), a known difference.
    {"scaled and clipped", {0, 0, 12, 10, 25, -7, 24, 20}, true, false},
    // SDL turns a picture with rounding of its own (blit_sdl_test's quarter turns).
    {"rotated a quarter", {0, 0, 12, 10, 20, 15, 12, 10, 6, 5, 90}, true, false},
    {"rotated about its corner", {0, 0, 12, 10, 20, 15, 12, 10, 0, 0, 30}, true, false},
    {"rotated backwards, scaled", {0, 0, 12, 10, 20, 15, 24, 20, 12, 10, -45}, true, false},
    {"rotated across the edge", {0, 0, 12, 10, 2, 3, 12, 10, 6, 5, 60, {255, 255, 255, 160}}, true, false},
    {"rotated off screen", {0, 0, 12, 10, -30, 15, 12, 10, 6, 5, 45}, true, false},
};
