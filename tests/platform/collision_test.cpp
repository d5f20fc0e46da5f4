/*
 * Pins down the edges of the two collision checks: shapes that just touch collide, and a gap of
 * about a hundredth or less is enough to part them. Each test runs a table of cases and prints the
 * case's name on failure. The touching cases use whole and half numbers, which float holds
 * exactly, so rounding cannot decide them.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

struct CirclesCase {
    const char* name;
    Vector2 c1;
    float r1;
    Vector2 c2;
    float r2;
    bool hit;
};

TEST(CheckCollisionCircles, TouchingCollidesAndJustApartDoesNot) {
    // From (1, 1) to (4, 5) is 3 across and 4 down, a distance of 5. Radii of 2.5 and 2.5 just
    // reach it; 2.5 and 2.49 add up to 4.99 and do not.
    const CirclesCase cases[] = {
        {"touching along x", {0, 0}, 3, {5, 0}, 2, true},
        {"just apart along x", {0, 0}, 3, {5.001f, 0}, 2, false},
        {"touching on a 3-4-5 diagonal", {1, 1}, 2.5f, {4, 5}, 2.5f, true},
        {"just short on the diagonal", {1, 1}, 2.5f, {4, 5}, 2.49f, false},
        {"order of the circles does not matter", {4, 5}, 2.49f, {1, 1}, 2.5f, false},
        {"same centre, no radius", {7, 7}, 0, {7, 7}, 0, true},
        {"one inside the other", {0, 0}, 10, {1, 1}, 1, true},
    };
    for (const CirclesCase& c : cases) {
        EXPECT_EQ(CheckCollisionCircles(c.c1, c.r1, c.c2, c.r2), c.hit) << c.name;
    }
}

struct CircleRecCase {
    const char* name;
    Vector2 centre;
    float radius;
    Rectangle rec;
    bool hit;
};

TEST(CheckCollisionCircleRec, TheRectangleIsClosedOnAllFourSides) {
    // Odd width and even height: the rectangle covers [10, 15] x [20, 24],
    // so the far edges lie at x + width and y + height, not one short.
    const Rectangle odd_even{10, 20, 5, 4};
    // Even width and odd height: [-4, 0] x [0, 3].
    const Rectangle even_odd{-4, 0, 4, 3};
    // At a corner the distance runs diagonally: (18, 28) is 3 and 4 away from the corner (15, 24),
    // so radius 5 touches and 4.99 misses. At an edge one axis counts: 17 is 2 away from 15.
    const CircleRecCase cases[] = {
        {"touching the right edge", {17, 22}, 2, odd_even, true},
        {"just short of the right edge", {17, 22}, 1.99f, odd_even, false},
        {"touching the left edge", {7, 22}, 3, odd_even, true},
        {"just short of the left edge", {7, 22}, 2.99f, odd_even, false},
        {"touching the bottom edge", {12, 26}, 2, odd_even, true},
        {"just short of the bottom edge", {12, 26}, 1.99f, odd_even, false},
        {"touching the top edge", {12, 17}, 3, odd_even, true},
        {"touching the bottom-right corner", {18, 28}, 5, odd_even, true},
        {"just short of the bottom-right corner", {18, 28}, 4.99f, odd_even, false},
        {"centre inside", {12.5f, 22}, 0.1f, odd_even, true},
        {"point on the edge with no radius", {15, 24}, 0, odd_even, true},
        {"even width: touching the right edge at x + width", {2, 1}, 2, even_odd, true},
        {"even width: just short on the right", {2, 1}, 1.99f, even_odd, false},
        {"odd height: touching the bottom edge at y + height", {-2, 5}, 2, even_odd, true},
        {"odd height: just short below", {-2, 5}, 1.99f, even_odd, false},
        {"negative coordinates: touching the top-left corner", {-7, -4}, 5, even_odd, true},
    };
    for (const CircleRecCase& c : cases) {
        EXPECT_EQ(CheckCollisionCircleRec(c.centre, c.radius, c.rec), c.hit) << c.name;
    }
}

}  // namespace
