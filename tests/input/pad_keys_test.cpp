/*
 * Checks that a controller's state turns into the same key set a keyboard player would hold. Two
 * helpers build pads with one control moved, and a table pairs each pad with key letters that
 * held() expands for the comparison.
 */
#include "input/pad_keys.h"

#include <gtest/gtest.h>

#include "input/held_keys.h"

namespace {

// Takes ints so that sums such as stick_dead_zone + 1 need no cast at the call. Negative y is up:
// the table expects W for it and S for 32767.
PadState stick(int x, int y) {
    PadState pad;
    pad.left_x = static_cast<std::int16_t>(x);
    pad.left_y = static_cast<std::int16_t>(y);
    return pad;
}

PadState trigger(int value) {
    PadState pad;
    pad.right_trigger = static_cast<std::int16_t>(value);
    return pad;
}

TEST(PadKeysTest, DpadStickButtonAndTrigger) {
    PadState dpad;
    dpad.dpad_up = dpad.dpad_left = true;
    PadState dpad_down_right;
    dpad_down_right.dpad_down = dpad_down_right.dpad_right = true;
    PadState south;
    south.south = true;
    struct Case {
        const char* name;
        PadState pad;
        const char* keys;
    };
    // A value equal to the dead zone or the trigger threshold still gives no key; one step beyond
    // the dead zone does.
    const Case cases[] = {
        {"nothing", PadState{}, ""},
        {"d-pad up and left", dpad, "WA"},
        {"d-pad down and right", dpad_down_right, "SD"},
        {"south button", south, "F"},
        {"stick inside the dead zone", stick(stick_dead_zone, -stick_dead_zone), ""},
        {"stick just beyond it", stick(stick_dead_zone + 1, -stick_dead_zone - 1), "WD"},
        {"stick full down left", stick(-32768, 32767), "AS"},
        {"trigger lightly", trigger(trigger_threshold), ""},
        {"trigger pressed", trigger(32767), "F"},
    };
    for (const Case& c : cases) EXPECT_EQ(pad_keys(c.pad), held(c.keys)) << c.name;
}

}  // namespace
