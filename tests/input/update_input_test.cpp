#include "input/update_input.h"

#include <gtest/gtest.h>

#include "input/held_keys.h"

namespace {

TEST(InputTracker, EdgesComeFromThisUpdateAndTheOneBefore) {
    struct Step {
        const char* held;
        const char* pressed;
        const char* released;
    };
    const Step steps[] = {
        {"", "", ""},      // nothing is held before the first update
        {"W", "W", ""},    // goes down
        {"W", "", ""},     // still held: no new edge
        {"WF", "F", ""},   // one more
        {"DF", "D", "W"},  // one up and one down in the same update
        {"", "", "DF"},    // all up
        {"", "", ""},      // an edge lasts one update
        {"WASDF", "WASDF", ""},
    };
    InputTracker tracker;
    for (const Step& step : steps) {
        const UpdateInput input = tracker.next(InputSample{held(step.held), ScreenSize{640, 480}});
        EXPECT_EQ(input.down, held(step.held)) << step.held;
        EXPECT_EQ(input.pressed, held(step.pressed)) << step.held;
        EXPECT_EQ(input.released, held(step.released)) << step.held;
        EXPECT_EQ(input.screen, (ScreenSize{640, 480}));
    }
}

TEST(InputTracker, ANewTrackerStartsWithNothingHeld) {
    InputTracker tracker;
    const UpdateInput first = tracker.next(InputSample{held("F"), start_screen});
    EXPECT_EQ(first.pressed, held("F"));
    EXPECT_EQ(UpdateInput{}.screen, start_screen);
}

}  // namespace
