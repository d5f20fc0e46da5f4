/*
 * Drives the key table as a frame loop would: begin_poll opens a poll, apply takes each key event,
 * and the queries then compare the keys now with those at the poll's start. Pressed and released
 * are edges between two polls, while down is the state itself.
 */
#include "platform/sdl/key_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace {

using sdl_backend::KeyState;

struct Event {
    int key;
    bool down;
    bool repeat;
};

struct Poll {
    const char* what;
    std::vector<Event> events;
    bool down, pressed, released;  // for W after the poll
};

TEST(KeyState, EdgesLastExactlyOnePoll) {
    const Poll polls[] = {
        {"nothing yet", {}, false, false, false},
        {"W goes down", {{KEY_W, true, false}}, true, true, false},
        {"auto-repeat changes nothing", {{KEY_W, true, true}}, true, false, false},
        {"still held", {}, true, false, false},
        {"W comes up", {{KEY_W, false, false}}, false, false, true},
        {"still up", {}, false, false, false},
        {"down and up within one poll leaves no edge",
         {{KEY_W, true, false}, {KEY_W, false, false}},
         false,
         false,
         false},
        {"W goes down again", {{KEY_W, true, false}}, true, true, false},
        {"up and down again within one poll leaves no edge",
         {{KEY_W, false, false}, {KEY_W, true, false}},
         true,
         false,
         false},
        {"another key leaves W alone", {{KEY_D, true, false}}, true, false, false},
    };
    // One table serves every row, so each poll starts from the keys the row before left; the rows
    // can't be reordered freely.
    KeyState keys;
    for (const Poll& poll : polls) {
        keys.begin_poll();
        for (const Event& e : poll.events) keys.apply(e.key, e.down, e.repeat);
        EXPECT_EQ(keys.is_down(KEY_W), poll.down) << poll.what;
        EXPECT_EQ(keys.is_pressed(KEY_W), poll.pressed) << poll.what;
        EXPECT_EQ(keys.is_released(KEY_W), poll.released) << poll.what;
    }
    // No begin_poll has run since the last row, so D's edge still stands.
    EXPECT_TRUE(keys.is_pressed(KEY_D));
}

TEST(KeyState, HeldOverManyPollsIsPressedOnce) {
    KeyState keys;
    int pressed = 0, down = 0;
    for (int poll = 0; poll < 30; ++poll) {
        keys.begin_poll();
        if (poll == 0) keys.apply(KEY_SPACE, true, false);
        // Later polls send auto-repeats, which must not count as new presses: 30 polls down, one
        // press.
        if (poll > 0) keys.apply(KEY_SPACE, true, true);
        pressed += keys.is_pressed(KEY_SPACE);
        down += keys.is_down(KEY_SPACE);
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(down, 30);
}

TEST(KeyState, KeysOutsideTheTableAreNeverHeld) {
    KeyState keys;
    keys.begin_poll();
    // Zero and key_count are the nearest codes outside the table on either side; they must be
    // ignored, not stored under some other key.
    for (int key : {0, -1, KeyState::key_count, 100000}) {
        keys.apply(key, true, false);
        EXPECT_FALSE(keys.is_down(key)) << key;
        EXPECT_FALSE(keys.is_pressed(key)) << key;
    }
    EXPECT_TRUE(keys.current.none());
    // Fails if key_count is ever lowered to this code or below.
    keys.apply(KEY_F12, true, false);  // the highest code the game uses
    EXPECT_TRUE(keys.is_pressed(KEY_F12));
}

}  // namespace
