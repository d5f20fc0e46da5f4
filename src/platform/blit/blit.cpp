/*
 * Draws pictures and rectangles into a frame held as rows of 32-bit pixels. A picture goes through
 * draw_picture, which rejects what can't show, cuts the source to the picture and then picks one
 * of three loops: plain copy, scaled or tinted copy, or rotated copy. Each loop limits itself to
 * the frame before it touches a pixel. Rectangles take a shorter path through fill_rect. Blended
 * pixels are written with alpha 255, so a frame made opaque by clear stays opaque.
 */
#include "platform/blit/blit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace blit {

namespace {

constexpr std::uint32_t opaque = 0xff000000u;

// Widened before multiplying, so a large image doesn't overflow an int. Neither x nor y may be
// negative: the cast would turn it into a huge index.
std::size_t index(const Image& image, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
}

// The shift rounds down, also for negative differences: 200 at alpha 128 over 100 gives 150, and
// 100 at alpha 128 over 101 gives 100. The result stays between the two channel values, so the
// casts lose nothing.
std::uint32_t blend_plain_pixel(std::uint32_t s, std::uint32_t d) {
    const int a = static_cast<int>(s >> 24);
    if (a == 0) return d;
    if (a == 255) return s | opaque;
    const Rgba sc = unpack(s);
    const Rgba dc = unpack(d);
    return pack(Rgba{static_cast<std::uint8_t>(blend_plain(sc.r, a, dc.r)),
                     static_cast<std::uint8_t>(blend_plain(sc.g, a, dc.g)),
                     static_cast<std::uint8_t>(blend_plain(sc.b, a, dc.b)), 255});
}

// `s` already tinted.
std::uint32_t blend_modulated_pixel(Rgba s, std::uint32_t d) {
    // Both products are truncated separately, so this can differ by one from the plain blend: 200
    // at alpha 128 over 100 gives 100 + 49 = 149, not 150. Choosing the wrong blend therefore
    // shows in the frame.
    const Rgba dc = unpack(d);
    return pack(Rgba{static_cast<std::uint8_t>(blend_modulated(s.r, s.a, dc.r)),
                     static_cast<std::uint8_t>(blend_modulated(s.g, s.a, dc.g)),
                     static_cast<std::uint8_t>(blend_modulated(s.b, s.a, dc.b)), 255});
}

// The product is computed as an int, so 255 * 255 fits. A factor of 255 leaves the value as it is.
std::uint8_t times(std::uint8_t value, std::uint8_t factor) {
    return static_cast<std::uint8_t>(value * factor / 255);
}

Rgba tinted(std::uint32_t pixel, Rgba tint) {
    const Rgba p = unpack(pixel);
    return Rgba{times(p.r, tint.r), times(p.g, tint.g), times(p.b, tint.b), times(p.a, tint.a)};
}

bool is_white(Rgba c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// The source rectangle cut to the picture; the destination cut by the same
// share, so that what is left lands where it would have.
bool cut_source(const Image& picture, Placement& p) {
    // Taken before the cut, since both sizes change below. The caller has made sure that the
    // source size is above 0.
    const float scale_x = p.dest_width / static_cast<float>(p.source_width);
    const float scale_y = p.dest_height / static_cast<float>(p.source_height);
    const int left = std::max(0, -p.source_x);
    const int top = std::max(0, -p.source_y);
    const int right = std::max(0, p.source_x + p.source_width - picture.width);
    const int bottom = std::max(0, p.source_y + p.source_height - picture.height);
    if (left + right >= p.source_width || top + bottom >= p.source_height) return false;
    // With nothing cut, the destination keeps its exact size. Recomputing it from the scale could
    // round to just under a whole number and lose a pixel when it is truncated.
    if (left + top + right + bottom == 0) return true;
    p.source_x += left;
    p.source_y += top;
    p.source_width -= left + right;
    p.source_height -= top + bottom;
    // Moving the origin, not dest_x, keeps the centre of rotation in place. With 2 of 10 columns
    // cut on the left and a width of 20, the scale is 2, the origin drops by 4 and the width
    // becomes 16.
    p.origin_x -= static_cast<float>(left) * scale_x;
    p.origin_y -= static_cast<float>(top) * scale_y;
    p.dest_width = static_cast<float>(p.source_width) * scale_x;
    p.dest_height = static_cast<float>(p.source_height) * scale_y;
    return true;
}

// Which source column (or row) destination column `i` of `dest_size`
// samples: its centre, stepped in 16.16 fixed point as SDL steps it.
struct Sampling {
    std::int64_t step;
    // For 4 source pixels over 8, step is 32768, and i = 3 gives 114688 >> 16 = 1. For i below
    // dest_size the result stays below the source size.
    int from(int i) const { return static_cast<int>((i * step + step / 2) >> 16); }
};

Sampling sampling(int source_size, int dest_size) {
    return Sampling{(std::int64_t{source_size} << 16) / dest_size};
}

// The common case: every pixel of the source once, untinted.
void copy_plain(Image& frame, const Image& picture, int sx, int sy, int x0, int y0, int w, int h) {
    // The limits count from the picture's own corner: with x0 = -3, w = 10 and a frame 100 wide, i
    // runs from 3 to 9, so x0 + i starts at column 0.
    const int left = std::max(0, -x0);
    const int top = std::max(0, -y0);
    const int right = std::min(w, frame.width - x0);
    const int bottom = std::min(h, frame.height - y0);
    for (int j = top; j < bottom; ++j) {
        const std::uint32_t* from = &picture.pixels[index(picture, sx, sy + j)];
        std::uint32_t* row = frame.pixels.data() + index(frame, 0, y0 + j);
        for (int i = left; i < right; ++i) {
            const std::uint32_t s = from[i];
            const std::uint32_t a = s >> 24;
            if (a == 0) continue;
            std::uint32_t& to = row[x0 + i];
            to = a == 255 ? s : blend_plain_pixel(s, to);
        }
    }
}

// Scaled or tinted, unrotated.
void copy_sampled(Image& frame, const Image& picture, const Placement& p, int x0, int y0, int w, int h) {
    const bool plain = w == p.source_width && h == p.source_height && is_white(p.tint);
    const Sampling across = sampling(p.source_width, w);
    const Sampling down = sampling(p.source_height, h);
    const int left = std::max(0, -x0);
    const int top = std::max(0, -y0);
    const int right = std::min(w, frame.width - x0);
    const int bottom = std::min(h, frame.height - y0);
    for (int j = top; j < bottom; ++j) {
        // Without rotation a whole destination row samples a single source row, so it is looked up
        // once per row.
        const std::uint32_t* from = &picture.pixels[index(picture, p.source_x, p.source_y + down.from(j))];
        std::uint32_t* row = frame.pixels.data() + index(frame, 0, y0 + j);
        for (int i = left; i < right; ++i) {
            const std::uint32_t s = from[across.from(i)];
            std::uint32_t& to = row[x0 + i];
            to = plain ? blend_plain_pixel(s, to) : blend_modulated_pixel(tinted(s, p.tint), to);
        }
    }
}

// Every frame pixel whose centre, turned back about the origin, falls in
// the destination rectangle samples the source there.
void copy_rotated(Image& frame, const Image& picture, const Placement& p, int w, int h) {
    // A picture turned at its own size and untinted still takes the plain blend.
    const bool plain = w == p.source_width && h == p.source_height && is_white(p.tint);
    const double turn = static_cast<double>(p.rotation) * std::numbers::pi / 180.0;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const double ox = p.origin_x;
    const double oy = p.origin_y;
    double min_x = 1e30, min_y = 1e30, max_x = -1e30, max_y = -1e30;
    // The four turned corners give the box to search. With y pointing down, a positive angle turns
    // clockwise: a 20 x 10 picture with origin (10, 5), turned by 90 degrees at (100, 100), covers
    // x 95 to 105 and y 90 to 110.
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {w + 0.0, 0.0}, {0.0, h + 0.0}, {w + 0.0, h + 0.0}}) {
        const double x = p.dest_x + c * (u - ox) - s * (v - oy);
        const double y = p.dest_y + s * (u - ox) + c * (v - oy);
        min_x = std::min(min_x, x), max_x = std::max(max_x, x);
        min_y = std::min(min_y, y), max_y = std::max(max_y, y);
    }
    const int x_begin = std::max(0, static_cast<int>(std::floor(min_x)));
    const int y_begin = std::max(0, static_cast<int>(std::floor(min_y)));
    const int x_end = std::min(frame.width, static_cast<int>(std::ceil(max_x)));
    const int y_end = std::min(frame.height, static_cast<int>(std::ceil(max_y)));
    const Sampling across = sampling(p.source_width, w);
    const Sampling down = sampling(p.source_height, h);
    for (int y = y_begin; y < y_end; ++y) {
        for (int x = x_begin; x < x_end; ++x) {
            const double qx = x + 0.5 - p.dest_x;
            const double qy = y + 0.5 - p.dest_y;
            // The inverse turn: the signs of s are swapped against the corner formula, and the
            // origin is added back to get a point in the unrotated rectangle.
            const double u = c * qx + s * qy + ox;
            const double v = -s * qx + c * qy + oy;
            // Tested before the casts to int, which would turn -0.3 into 0 and smear the edge by a
            // pixel. It also keeps the sampled position inside the source.
            if (u < 0.0 || v < 0.0 || u >= w || v >= h) continue;
            const std::uint32_t pixel = picture.at(p.source_x + across.from(static_cast<int>(u)),
                                                   p.source_y + down.from(static_cast<int>(v)));
            std::uint32_t& to = frame.pixels[index(frame, x, y)];
            to = plain ? blend_plain_pixel(pixel, to) : blend_modulated_pixel(tinted(pixel, p.tint), to);
        }
    }
}

}  // namespace

Image make_image(int width, int height, Rgba colour) {
    Image image;
    image.width = std::max(0, width);
    image.height = std::max(0, height);
    // Keeps the colour's own alpha, unlike clear.
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                        pack(colour));
    return image;
}

void clear(Image& frame, int width, int height, Rgba colour) {
    frame.width = std::max(0, width);
    frame.height = std::max(0, height);
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height),
                        pack(colour) | opaque);
}

void draw_picture(Image& frame, const Image& picture, const Placement& placement) {
    // Must come before cut_source, which divides by these sizes.
    if (placement.source_width <= 0 || placement.source_height <= 0) return;
    // Far beyond any frame (or not a number): nothing of it could show, and
    // its corner would not fit an int.
    constexpr float far = 1e8f;
    for (float f : {placement.dest_x - placement.origin_x, placement.dest_y - placement.origin_y,
                    placement.dest_width, placement.dest_height}) {
        // Written as a negated "less than" because comparisons with NaN are false; testing for >=
        // would let it through.
        if (!(std::fabs(f) < far)) return;
    }
    Placement p = placement;
    if (!cut_source(picture, p)) return;
    // Truncated after the cut, so 10.9 draws 10 pixels and anything below 1 draws nothing.
    const int w = static_cast<int>(p.dest_width);
    const int h = static_cast<int>(p.dest_height);
    if (w <= 0 || h <= 0) return;
    // Branches off before the corner is truncated, because the rotated copy works with the
    // fractional position and origin.
    if (p.rotation != 0.0f) {
        copy_rotated(frame, picture, p, w, h);
        return;
    }
    const int x0 = static_cast<int>(p.dest_x - p.origin_x);
    const int y0 = static_cast<int>(p.dest_y - p.origin_y);
    // Sizes and corners are bounded by about 1e8 here, so these sums fit an int.
    if (x0 >= frame.width || y0 >= frame.height || x0 + w <= 0 || y0 + h <= 0) return;
    if (w == p.source_width && h == p.source_height && is_white(p.tint)) {
        copy_plain(frame, picture, p.source_x, p.source_y, x0, y0, w, h);
    } else {
        copy_sampled(frame, picture, p, x0, y0, w, h);
    }
}

void fill_rect(Image& frame, int x, int y, int width, int height, Rgba colour) {
    // A negative width or height counts as 0 and leaves the loops empty.
    const int x_begin = std::max(0, x);
    const int y_begin = std::max(0, y);
    const int x_end = std::min(frame.width, x + std::max(0, width));
    const int y_end = std::min(frame.height, y + std::max(0, height));
    if (colour.a == 0) return;
    for (int j = y_begin; j < y_end; ++j) {
        std::uint32_t* row = &frame.pixels[index(frame, 0, j)];
        for (int i = x_begin; i < x_end; ++i) {
            row[i] = colour.a == 255 ? pack(colour) : blend_modulated_pixel(colour, row[i]);
        }
    }
}

// The four strips never overlap, so a translucent colour is blended once per pixel, corners
// included. A 10 x 6 outline is 10 + 10 + 4 + 4 = 28 pixels.
void outline_rect(Image& frame, int x, int y, int width, int height, Rgba colour) {
    if (width <= 0 || height <= 0) return;
    fill_rect(frame, x, y, width, 1, colour);
    // With a height of 1 the bottom strip would be the top one again.
    if (height == 1) return;
    fill_rect(frame, x, y + height - 1, width, 1, colour);
    fill_rect(frame, x, y + 1, 1, height - 2, colour);
    if (width > 1) fill_rect(frame, x + width - 1, y + 1, 1, height - 2, colour);
}

}  // namespace blit
