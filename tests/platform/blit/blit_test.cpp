/*
 * Checks the blitter by exact comparison of whole frames. A patterned picture is drawn on a
 * patterned frame by draw_picture and, more slowly, by reference_draw; differences turns
 * mismatches into text, so an empty string means agreement. Where the reference is not used, the
 * expected frame is an equivalent clipped placement, an untouched frame or blended values worked
 * out in the test. Nothing is tolerated as rounding error, so the reference has to truncate
 * exactly as the blitter does.
 */
#include "platform/blit/blit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/blit/blit_picture.h"

namespace {

using blit::Image;
using blit::Placement;
using blit::Rgba;

constexpr Rgba white{255, 255, 255, 255};

// Integer division drops the fraction: 200 * 100 / 255 gives 78. A factor of 255 leaves the value
// unchanged.
std::uint8_t channel_times(int value, int factor) { return static_cast<std::uint8_t>(value * factor / 255); }

// The blitter's rules one frame pixel at a time, with no clipping, no fast
// path and no stepping: where the pixel's centre falls in the destination
// rectangle (turned back about the origin when rotated), which source pixel
// covers that place, and that pixel blended over the frame's.
Image reference_draw(Image frame, const Image& picture, const Placement& p) {
    // Sizes lose their fraction, so 12.9 counts as 12. Zero or negative sizes need no test of
    // their own: the bounds check skips such pixels before anything is divided by w or h.
    const int w = static_cast<int>(p.dest_width);
    const int h = static_cast<int>(p.dest_height);
    const bool plain = w == p.source_width && h == p.source_height && p.tint.r == 255 && p.tint.g == 255 &&
                       p.tint.b == 255 && p.tint.a == 255;
    const double turn = p.rotation * std::numbers::pi / 180.0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            double u = 0.0, v = 0.0;
            if (p.rotation == 0.0f) {
                // The corner is cut to a whole pixel first: a corner at 10.7 starts at column 10,
                // whose centre then has u = 0.5.
                u = x + 0.5 - static_cast<int>(p.dest_x - p.origin_x);
                v = y + 0.5 - static_cast<int>(p.dest_y - p.origin_y);
            } else {
                const double qx = x + 0.5 - p.dest_x;
                const double qy = y + 0.5 - p.dest_y;
                // Turns the frame pixel by the opposite angle, back into the picture's axes. At 90
                // degrees u becomes qy + origin_x and v becomes origin_y - qx.
                u = std::cos(turn) * qx + std::sin(turn) * qy + p.origin_x;
                v = -std::sin(turn) * qx + std::cos(turn) * qy + p.origin_y;
            }
            if (u < 0.0 || v < 0.0 || u >= w || v >= h) continue;
            const int column = static_cast<int>(u);
            const int row = static_cast<int>(v);
            // The centre of the destination column picks the source column. With 12 source columns
            // drawn 24 wide, column 5 gives 11 * 12 / 48 = 2 and the last, 23, gives 47 * 12 / 48
            // = 11, still inside.
            const Rgba s = blit::unpack(picture.at(p.source_x + (2 * column + 1) * p.source_width / (2 * w),
                                                   p.source_y + (2 * row + 1) * p.source_height / (2 * h)));
            const Rgba d = blit::unpack(frame.at(x, y));
            Rgba out{0, 0, 0, 255};
            if (plain) {
                out.r = static_cast<std::uint8_t>(blit::blend_plain(s.r, s.a, d.r));
                out.g = static_cast<std::uint8_t>(blit::blend_plain(s.g, s.a, d.g));
                out.b = static_cast<std::uint8_t>(blit::blend_plain(s.b, s.a, d.b));
            } else {
                const int a = channel_times(s.a, p.tint.a);
                out.r =
                    static_cast<std::uint8_t>(blit::blend_modulated(channel_times(s.r, p.tint.r), a, d.r));
                out.g =
                    static_cast<std::uint8_t>(blit::blend_modulated(channel_times(s.g, p.tint.g), a, d.g));
                out.b =
                    static_cast<std::uint8_t>(blit::blend_modulated(channel_times(s.b, p.tint.b), a, d.b));
            }
            frame.pixels[static_cast<std::size_t>(y * frame.width + x)] = blit::pack(out);
        }
    }
    return frame;
}

// The frame's pixels that differ, as "(x, y) got G want W" lines, at most 5.
std::string differences(const Image& got, const Image& want) {
    std::string text;
    int count = 0;
    for (int y = 0; y < want.height; ++y) {
        for (int x = 0; x < want.width; ++x) {
            if (got.at(x, y) == want.at(x, y)) continue;
            if (++count <= 5) {
                text += "(" + std::to_string(x) + ", " + std::to_string(y) + ") got " +
                        std::to_string(got.at(x, y)) + " want " + std::to_string(want.at(x, y)) + "\n";
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ:\n" + text;
}

TEST(Blit, SpritesMatchThePerPixelReference) {
    const Image picture = patterned_picture(12, 10);
    for (const PlacementCase& c : placement_cases) {
        if (!c.against_reference) continue;
        Image frame = patterned_frame(case_frame_width, case_frame_height);
        // The reference works on its own copy of the frame, so it has to run before draw_picture
        // changes the original.
        const Image want = reference_draw(frame, picture, c.placement);
        blit::draw_picture(frame, picture, c.placement);
        EXPECT_EQ(differences(frame, want), "") << c.name;
    }
}

TEST(Blit, ASourceReachingOutsideThePictureDrawsThePartInside) {
    const Image picture = patterned_picture(12, 10);
    Image hanging = patterned_frame(40, 30);
    blit::draw_picture(hanging, picture, Placement{-4, -3, 12, 10, 10, 10, 12, 10});
    Image inside = patterned_frame(40, 30);
    // Four columns and three rows of the source lie outside, which leaves 8 x 7 of 12 x 10 pixels
    // and moves their corner from (10, 10) to (14, 13).
    blit::draw_picture(inside, picture, Placement{0, 0, 8, 7, 14, 13, 8, 7});
    EXPECT_EQ(differences(hanging, inside), "");
}

TEST(Blit, EmptyOrFarAwayPlacementsDrawNothing) {
    const Image picture = patterned_picture(12, 10);
    // In order: no source width, no destination width, a source starting just past the picture, a
    // position beyond the range of int, one that is not a number, and a negative height.
    const Placement nothing[] = {
        {0, 0, 0, 10, 5, 5, 12, 10},     {0, 0, 12, 10, 5, 5, 0, 10},    {12, 0, 12, 10, 5, 5, 12, 10},
        {0, 0, 12, 10, 3e9f, 5, 12, 10}, {0, 0, 12, 10, NAN, 5, 12, 10}, {0, 0, 12, 10, 5, 5, 12, -3},
    };
    for (const Placement& p : nothing) {
        Image frame = patterned_frame(40, 30);
        blit::draw_picture(frame, picture, p);
        EXPECT_EQ(differences(frame, patterned_frame(40, 30)), "") << p.source_x << " " << p.dest_x;
    }
}

TEST(Blit, RectanglesBlendAndClip) {
    Image frame = patterned_frame(40, 30);
    const Rgba half{200, 40, 90, 100};
    // Columns -3..6 and rows 25..34 are asked for; columns 0..6 and rows 25..29 are on the frame.
    blit::fill_rect(frame, -3, 25, 10, 10, half);
    blit::outline_rect(frame, 30, 2, 10, 6, white);
    const Image before = patterned_frame(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Rgba d = blit::unpack(before.at(x, y));
            Rgba want = d;
            if (x < 7 && y >= 25) {
                want = Rgba{static_cast<std::uint8_t>(blit::blend_modulated(half.r, half.a, d.r)),
                            static_cast<std::uint8_t>(blit::blend_modulated(half.g, half.a, d.g)),
                            static_cast<std::uint8_t>(blit::blend_modulated(half.b, half.a, d.b)), 255};
            }
            const bool border = x >= 30 && y >= 2 && y < 8 && (x == 30 || x == 39 || y == 2 || y == 7);
            if (border) want = white;
            ASSERT_EQ(frame.at(x, y), blit::pack(want)) << x << ", " << y;
        }
    }
}

TEST(Blit, ClearMakesAnOpaqueFrameOfTheSize) {
    Image frame;
    // The alpha of 0 given here must come out as 255.
    blit::clear(frame, 7, 3, Rgba{1, 2, 3, 0});
    ASSERT_EQ(frame.pixels.size(), 21u);
    EXPECT_EQ(frame.at(6, 2), blit::pack(Rgba{1, 2, 3, 255}));
}

}  // namespace
