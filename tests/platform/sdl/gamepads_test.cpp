// The pads through SDL's own game-controller code, driven by a virtual
// joystick: no hardware and no display needed.

#include "platform/sdl/gamepads.h"

#include <gtest/gtest.h>

#include "input/held_keys.h"
#include "platform/sdl/virtual_pad.h"

namespace {

// Plugs a virtual pad in before each test, so that the pads under test open it from its arrival
// event, as they would a real one.
class GamepadsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pad.plug_in());
        pump();
        ASSERT_EQ(pads.open.size(), 1u);
        // The virtual pad needs the joystick behind the opened controller before set can move it.
        pad.opened(pads.open[0]);
    }

    void TearDown() override {
        // Controllers are closed first, because shut_down then stops the SDL subsystem they belong
        // to.
        pads.close_all();
        pad.shut_down();
    }

    // Hands every queued event to the pads, as the game's event loop does.
    void pump() {
        poll_events([&](const SDL_Event& event) { pads.handle(event); });
    }

    template <class Control, class Value>
    KeySet after(Control control, Value value) {
        pad.set(control, value);
        pump();
        return pads.held();
    }

    VirtualPad pad;
    sdl_backend::Gamepads pads;
};

// Controls stay as they were last set, so the expectations build up: the stick's D is still held
// when W and then F join it. A negative Y is up.
TEST_F(GamepadsTest, ButtonsAndAxesActAsGameKeys) {
    EXPECT_EQ(pads.held(), held(""));
    EXPECT_EQ(after(SDL_CONTROLLER_BUTTON_DPAD_UP, true), held("W"));
    EXPECT_EQ(after(SDL_CONTROLLER_BUTTON_A, true), held("WF"));
    EXPECT_EQ(after(SDL_CONTROLLER_BUTTON_DPAD_UP, false), held("F"));
    EXPECT_EQ(after(SDL_CONTROLLER_BUTTON_A, false), held(""));
    EXPECT_EQ(after(SDL_CONTROLLER_AXIS_LEFTX, 4000), held("")) << "inside the dead zone";
    EXPECT_EQ(after(SDL_CONTROLLER_AXIS_LEFTX, 30000), held("D"));
    EXPECT_EQ(after(SDL_CONTROLLER_AXIS_LEFTY, -30000), held("WD"));
    EXPECT_EQ(after(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), held("WDF"));
}

TEST_F(GamepadsTest, UnpluggedPadIsClosed) {
    after(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_EQ(pads.held(), held("A"));
    // The button is never let go, so A has to vanish with the pad itself.
    pad.pull_out();
    pump();
    EXPECT_TRUE(pads.open.empty());
    EXPECT_EQ(pads.held(), held(""));
}

}  // namespace
