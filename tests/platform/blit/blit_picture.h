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
