/*
 * Runs the pause rule over a table of earlier state and controls, covering all eight combinations
 * of paused, toggle and focus lost.
 */
#include "input/pause.h"

#include <gtest/gtest.h>

namespace {

TEST(PauseTest, TogglesAndFocusLoss) {
    struct Case {
        bool paused_before;
        PauseControls controls;
        bool paused_after;
    };
    // The controls are toggle, then focus lost. A toggle alone flips the state, while focus loss
    // ends paused from either state, so {true, true} on a paused game stays paused.
    const Case cases[] = {
        {false, {}, false},
        {true, {}, true},
        {false, {true, false}, true},
        {true, {true, false}, false},
        {false, {false, true}, true},
        {true, {false, true}, true},
        // Losing focus never resumes, whatever else came in the same pass.
        {true, {true, true}, true},
        {false, {true, true}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_pause_state(PauseState{c.paused_before}, c.controls).paused, c.paused_after)
            << "paused " << c.paused_before << ", toggle " << c.controls.toggle << ", focus lost "
            << c.controls.focus_lost;
    }
}

}  // namespace
