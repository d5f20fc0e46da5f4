#include "platform/sdl/frame_times.h"

#include <gtest/gtest.h>

namespace {

using sdl_backend::frame_time_line;

// Whole microseconds, rounded down, and nothing else on the line.
TEST(FrameTimes, OneLineOfWholeMicroseconds) {
    EXPECT_EQ(frame_time_line(16'666'666), "16666\n");
    EXPECT_EQ(frame_time_line(16'667'999), "16667\n");
    EXPECT_EQ(frame_time_line(999), "0\n");
    EXPECT_EQ(frame_time_line(25'000'000), "25000\n");
    EXPECT_EQ(frame_time_line(3'600'000'000'000), "3600000000\n");
}

}  // namespace
