#include "app/web/web_frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using web_page::FramePacing;
using web_page::update_due;

// How many of the callbacks, one every `interval_ms` (with the given jitter
// alternating in sign), run an update.
int updates_in(double interval_ms, double jitter_ms, int callbacks) {
    FramePacing pacing;
    int updates = 0;
    for (int i = 0; i < callbacks; ++i) {
        const double now = 1000.0 + i * interval_ms + (i % 2 == 0 ? jitter_ms : -jitter_ms);
        if (update_due(pacing, now)) ++updates;
    }
    return updates;
}

TEST(FramePacing, SixtyUpdatesASecondOnCommonDisplays) {
    struct Case {
        double hz;
        double jitter_ms;
        int low, high;  // updates in one second of callbacks
    };
    const std::vector<Case> cases{
        {60.0, 0.0, 60, 60},  {60.0, 1.0, 60, 60}, {120.0, 0.5, 59, 61},
        {144.0, 0.5, 59, 61}, {30.0, 0.0, 30, 30},  // a slow page gets one update per callback, never two
    };
    for (const Case& c : cases) {
        const int callbacks = static_cast<int>(c.hz);
        const int n = updates_in(1000.0 / c.hz, c.jitter_ms, callbacks);
        EXPECT_GE(n, c.low) << c.hz << " Hz";
        EXPECT_LE(n, c.high) << c.hz << " Hz";
    }
}

TEST(FramePacing, ALateUpdateIsNotMadeUp) {
    FramePacing pacing;
    EXPECT_TRUE(update_due(pacing, 0.0));
    // Half a second with no callback (a busy page): one update, then the
    // next is due an update's time later, not at once.
    EXPECT_TRUE(update_due(pacing, 500.0));
    EXPECT_FALSE(update_due(pacing, 505.0));
    EXPECT_TRUE(update_due(pacing, 500.0 + 1000.0 / 60.0));
}

}  // namespace
