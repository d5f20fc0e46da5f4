// The SDL back end's own event path, as the game's frame poll drives it:
// every event goes to handle_event, and the update's input and the pause
// requests are read from what it left. A virtual pad and keyboard events
// made here stand in for the hardware; no window is needed.

#include <gtest/gtest.h>

#include "input/held_keys.h"
#include "platform/sdl/sdl_state.h"

namespace {

using sdl_backend::state;

class EventPathTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        poll();
        ASSERT_EQ(state().pads.open.size(), 1u) << "the pad arrives through handle_event";
        joystick = SDL_GameControllerGetJoystick(state().pads.open[0]);
    }

    void TearDown() override {
        state().pads.close_all();
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        state().keys = sdl_backend::KeyState{};
        take_pause_controls();
    }

    // What the frame's poll does with the events queued since the last one.
    static void poll() {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) sdl_backend::handle_event(event);
    }

    static void key(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        poll();
    }

    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0);
        poll();
    }

    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(EventPathTest, PadKeysMergeWithTheKeyboardsInTheUpdatesInput) {
    key(SDL_SCANCODE_W, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read_input_sample().held, held("WDF"));

    key(SDL_SCANCODE_W, false);
    EXPECT_EQ(read_input_sample().held, held("DF")) << "the pad's keys stay held";
    key(SDL_SCANCODE_SPACE, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(read_input_sample().held, held("DF")) << "fire still held on the keyboard";
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    key(SDL_SCANCODE_SPACE, false);
    EXPECT_EQ(read_input_sample().held, held(""));
}

TEST_F(EventPathTest, StartAsksForThePauseOncePerPressAsPDoes) {
    button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(take_pause_controls().toggle);
    EXPECT_FALSE(take_pause_controls().toggle) << "held down, it asks once";
    button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_FALSE(take_pause_controls().toggle);
    EXPECT_EQ(read_input_sample().held, held("")) << "Start is no game key";

    key(SDL_SCANCODE_P, true);
    EXPECT_TRUE(take_pause_controls().toggle);
    key(SDL_SCANCODE_P, false);
    EXPECT_FALSE(take_pause_controls().toggle);
}

}  // namespace
