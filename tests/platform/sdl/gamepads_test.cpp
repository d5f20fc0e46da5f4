// The pads through SDL's own game-controller code, driven by a virtual
// joystick: no hardware and no display needed.

#include "platform/sdl/gamepads.h"

#include <gtest/gtest.h>

#include "input/held_keys.h"

namespace {

class GamepadsTest : public testing::Test {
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
        pump();
        ASSERT_EQ(pads.open.size(), 1u);
        joystick = SDL_GameControllerGetJoystick(pads.open[0]);
    }

    void TearDown() override {
        pads.close_all();
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Hands every queued event to the pads, as the game's event loop does.
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) pads.handle(event);
    }

    KeySet after(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        pump();
        return pads.held();
    }

    KeySet after(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value));
        pump();
        return pads.held();
    }

    int device = -1;
    SDL_Joystick* joystick = nullptr;
    sdl_backend::Gamepads pads;
};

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
    SDL_JoystickDetachVirtual(device);
    device = -1;
    pump();
    EXPECT_TRUE(pads.open.empty());
    EXPECT_EQ(pads.held(), held(""));
}

}  // namespace
