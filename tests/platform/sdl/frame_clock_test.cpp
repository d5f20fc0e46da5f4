/*
 * Checks the arithmetic that paces frames: a start time and a frame rate give a deadline in
 * nanoseconds, and such a time splits into the two fields of a timespec.
 */
#include "platform/sdl/frame_clock.h"

#include <gtest/gtest.h>

namespace {

using namespace sdl_backend;

TEST(FrameClock, DeadlineIsOnePeriodAfterTheStart) {
    struct Case {
        int fps;
        Nanoseconds start, deadline;
    };
    // The period is rounded down to whole nanoseconds: at 30 fps it is 33,333,333, so a start of
    // 999,999,999 gives 1,033,333,332.
    const Case cases[] = {
        {60, 0, 16'666'666},
        {60, 5'000'000'000, 5'016'666'666},
        {30, 999'999'999, 1'033'333'332},
        {1, 7, 1'000'000'007},
        {1000, 123, 1'000'123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        EXPECT_EQ(frame_deadline(c.start, c.fps), c.deadline);
    }
}

TEST(FrameClock, TimespecSplitsSecondsAndNanoseconds) {
    struct Case {
        Nanoseconds t;
        time_t seconds;
        long nanoseconds;
    };
    const Case cases[] = {
        {0, 0, 0},
        {999'999'999, 0, 999'999'999},
        {1'000'000'000, 1, 0},
        {86'400'016'666'666, 86'400, 16'666'666},
    };
    for (const Case& c : cases) {
        const timespec ts = to_timespec(c.t);
        EXPECT_EQ(ts.tv_sec, c.seconds) << c.t;
        EXPECT_EQ(ts.tv_nsec, c.nanoseconds) << c.t;
    }
}

}  // namespace
