#include "platform/sdl/fps_counter.h"

#include <gtest/gtest.h>

namespace {

using sdl_backend::FpsCounter;

// Counts frames `spacing` seconds apart from `start`; returns how many calls
// reported a change.
int run(FpsCounter& counter, double start, double spacing, int frames) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) changes += counter.count_frame(start + i * spacing);
    return changes;
}

// Frame times are binary fractions so that the second boundaries are exact.
TEST(FpsCounter, RefreshesAboutOnceASecond) {
    FpsCounter counter;
    EXPECT_EQ(run(counter, 0.0, 1.0 / 64, 64), 0) << "the first second is still being measured";
    EXPECT_EQ(counter.value, 0);
    EXPECT_TRUE(counter.count_frame(1.0));
    EXPECT_EQ(counter.value, 64);

    // Another second at the same rate: same value, nothing to re-render.
    EXPECT_EQ(run(counter, 1.0 + 1.0 / 64, 1.0 / 64, 64), 0);
    EXPECT_EQ(counter.value, 64);

    // Slow frames: the new rate shows once, when the next second is over.
    EXPECT_EQ(run(counter, 2.125, 0.125, 7), 0);
    EXPECT_TRUE(counter.count_frame(3.0));
    EXPECT_EQ(counter.value, 8);
}

TEST(FpsCounter, TextIsRightAlignedInTwoCharacters) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{60, "60 FPS"}, {5, " 5 FPS"}, {0, " 0 FPS"}, {144, "144 FPS"}};
    for (const auto& c : cases) EXPECT_EQ(sdl_backend::fps_text(c.value), c.text);
}

}  // namespace
