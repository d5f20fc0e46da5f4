#pragma once
// A frame's pixels composed on the processor: pictures and rectangles drawn
// into one image, with the sampling and the blending of SDL's software
// renderer (the desktop game's), so that a frame composed here is the
// desktop's frame. Plain C++: the browser back end composes its frames with
// it and hands the page one picture per frame.
//
// Pixels are 32-bit words holding the bytes R, G, B, A in that order in
// memory (the layout of a canvas's ImageData on a little-endian machine).

#include <cstdint>
#include <vector>

namespace blit {

struct Rgba {
    std::uint8_t r, g, b, a;
};

inline constexpr std::uint32_t pack(Rgba c) {
    return std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16 | std::uint32_t{c.a} << 24;
}

inline constexpr Rgba unpack(std::uint32_t p) {
    return Rgba{static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
}

/// Rows top first, `width` pixels each.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

/// An image of `width` x `height` pixels of `colour` (sizes below 0 count as 0).
Image make_image(int width, int height, Rgba colour);

/// Makes `frame` `width` x `height` and fills it with `colour`, opaque: a
/// frame shows nothing behind it, as a window does not.
void clear(Image& frame, int width, int height, Rgba colour);

/// Where and how a part of a picture is drawn: the source rectangle, the
/// destination rectangle (its size in whole pixels, its corner truncated
/// toward zero), the origin (the destination's point put at dest_x, dest_y
/// and the centre of the rotation), the rotation in degrees clockwise, and
/// the tint, which multiplies the picture's colours and alpha.
struct Placement {
    int source_x = 0, source_y = 0, source_width = 0, source_height = 0;
    float dest_x = 0.0f, dest_y = 0.0f, dest_width = 0.0f, dest_height = 0.0f;
    float origin_x = 0.0f, origin_y = 0.0f;
    float rotation = 0.0f;
    Rgba tint{255, 255, 255, 255};
};

/// Draws a part of `picture` into `frame`, blending by the picture's alpha,
/// sampling the nearest source pixel; whatever falls outside the frame is
/// left out. A source rectangle reaching outside the picture is cut to it.
void draw_picture(Image& frame, const Image& picture, const Placement& placement);

/// Blends a rectangle of `colour` into `frame` (cut to the frame).
void fill_rect(Image& frame, int x, int y, int width, int height, Rgba colour);

/// The one-pixel outline of that rectangle.
void outline_rect(Image& frame, int x, int y, int width, int height, Rgba colour);

/// The two blends, per channel, as SDL's software renderer computes them.
/// A plain copy (no tint, no scaling) of a pixel of alpha `a` over `d`:
inline constexpr int blend_plain(int s, int a, int d) {
    if (a == 0) return d;
    if (a == 255) return s;
    return d + (((s - d) * a) >> 8);
}
/// A tinted or scaled copy, and a rectangle, with the tint already applied
/// to `s` and `a`:
inline constexpr int blend_modulated(int s, int a, int d) {
    if (a < 255) s = s * a / 255;
    return s + (255 - a) * d / 255;
}

}  // namespace blit
