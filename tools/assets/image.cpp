/*
 * Shapes are drawn by testing pixels one at a time and writing the hits through put(), which
 * replaces the old colour without blending, so drawing order matters and a transparent colour
 * erases. Reads outside the canvas give transparent and writes there are dropped, which lets
 * shapes overhang the edge and lets bevel() and outline() look at neighbours without bounds
 * checks.
 */
#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Image make_image(int width, int height) {
    return Image{width, height, std::vector<Rgba>(static_cast<std::size_t>(width * height))};
}

bool inside(const Image& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

Rgba pixel(const Image& image, int x, int y) {
    if (!inside(image, x, y)) return Rgba{};
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

void put(Image& image, int x, int y, Rgba colour) {
    if (inside(image, x, y)) image.pixels[static_cast<std::size_t>(y * image.width + x)] = colour;
}

void fill_rect(Image& image, int x, int y, int width, int height, Rgba colour) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) put(image, column, row, colour);
}

void fill_ellipse(Image& image, float cx, float cy, float rx, float ry, Rgba colour) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The half moves the test to the pixel's centre. With cx 5 and rx 4, column 1 gives
            // -0.875 and can be inside, column 0 gives -1.125 and cannot.
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) put(image, x, y, colour);
        }
    }
}

static bool inside_polygon(const std::vector<Point>& corners, float px, float py) {
    bool in = false;
    // Starting j at the last corner closes the polygon, so callers need not repeat the first one.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // Counts the edges crossed to the right of the point; an odd count means inside. Comparing
        // with > on both ends counts a corner shared by two edges once, and rules out horizontal
        // edges before the division by b.y - a.y.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

void fill_polygon(Image& image, const std::vector<Point>& corners, Rgba colour) {
    if (corners.size() < 3) return;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (inside_polygon(corners, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
                put(image, x, y, colour);
}

// Two crossing bars leave the four corner squares open, and an ellipse centred on each inner
// corner rounds them off. The radius should not exceed half the shorter side, or the bars get a
// negative size and vanish.
void fill_rounded_rect(Image& image, int x, int y, int width, int height, int radius, Rgba colour) {
    fill_rect(image, x + radius, y, width - 2 * radius, height, colour);
    fill_rect(image, x, y + radius, width, height - 2 * radius, colour);
    const float r = static_cast<float>(radius);
    const float left = static_cast<float>(x) + r;
    const float top = static_cast<float>(y) + r;
    const float right = static_cast<float>(x + width) - r;
    const float bottom = static_cast<float>(y + height) - r;
    for (const Point centre :
         {Point{left, top}, Point{right, top}, Point{left, bottom}, Point{right, bottom}})
        fill_ellipse(image, centre.x, centre.y, r, r, colour);
}

void draw_line(Image& image, int x0, int y0, int x1, int y1, Rgba colour) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // Bresenham's method with dy kept negative: the error decides whether x, y or both step. From
    // (0, 0) to (3, 1) it starts at 3 - 1 = 2 and paints (0, 0), (1, 0), (2, 1), (3, 1).
    int error = dx + dy;
    while (true) {
        put(image, x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        // Taken before either step, so that both tests judge the same error.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void bevel(Image& image, Rgba from, Rgba light, Rgba dark) {
    // Neighbours are judged on a copy, so pixels already repainted do not affect later ones. The
    // match with `from` is exact, and a pixel that qualifies for both colours gets `light`.
    const Image before = image;
    auto clear = [&](int x, int y) { return pixel(before, x, y).a == 0; };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (pixel(before, x, y) != from) continue;
            if (clear(x, y - 1) || clear(x - 1, y))
                put(image, x, y, light);
            else if (clear(x, y + 1) || clear(x + 1, y))
                put(image, x, y, dark);
        }
    }
}

void outline(Image& image, Rgba colour) {
    // Without the copy, fresh outline pixels would count as solid and the colour would spread
    // right and down. A shape touching the canvas edge gets no outline on that side.
    const Image before = image;
    auto solid = [&](int x, int y) { return pixel(before, x, y).a != 0; };
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                put(image, x, y, colour);
}

Image mirrored(const Image& image) {
    Image result = make_image(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) put(result, image.width - 1 - x, y, pixel(image, x, y));
    return result;
}
