#pragma once
// A small RGBA canvas for drawing pixel art procedurally: shapes are filled
// where a pixel's centre lies inside them, so nothing is anti-aliased and the
// pictures stay crisp at 1:1.

#include <cstdint>
#include <vector>

/// One 8-bit-per-channel colour; alpha 0 is the transparent background.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// A point in pixel coordinates; (0, 0) is the top-left corner of the image.
struct Point {
    float x = 0, y = 0;
};

/// Row-major RGBA pixels, starting fully transparent.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};

/// A transparent image of the given size.
Image make_image(int width, int height);

/// True when (x, y) lies inside the image.
bool inside(const Image& image, int x, int y);

/// The pixel at (x, y), or transparent outside the image.
Rgba pixel(const Image& image, int x, int y);

/// Sets one pixel; coordinates outside the image are ignored.
void put(Image& image, int x, int y, Rgba colour);

/// Fills the axis-aligned rectangle with its top-left corner at (x, y).
void fill_rect(Image& image, int x, int y, int width, int height, Rgba colour);

/// Fills the ellipse centred on (cx, cy) with radii rx and ry.
void fill_ellipse(Image& image, float cx, float cy, float rx, float ry, Rgba colour);

/// Fills a polygon (any winding, even-odd rule).
void fill_polygon(Image& image, const std::vector<Point>& corners, Rgba colour);

/// Fills a rectangle whose corners are rounded with the given radius.
void fill_rounded_rect(Image& image, int x, int y, int width, int height, int radius, Rgba colour);

/// Draws a one-pixel line from (x0, y0) to (x1, y1), both ends included.
void draw_line(Image& image, int x0, int y0, int x1, int y1, Rgba colour);

/// Repaints pixels of colour `from` that face the upper left (a transparent
/// neighbour above or to the left) with `light`, and those facing the lower
/// right with `dark`: a one-pixel bevel lit from the top-left.
void bevel(Image& image, Rgba from, Rgba light, Rgba dark);

/// Turns every transparent pixel that touches an opaque one (sharing an edge)
/// into `colour`, so the shape reads against any background.
void outline(Image& image, Rgba colour);

/// Mirrors the image left to right.
Image mirrored(const Image& image);
