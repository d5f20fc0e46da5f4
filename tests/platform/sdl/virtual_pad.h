#pragma once
// One of SDL's virtual game pads, for the tests that drive the pads without
// hardware: plugged in on SetUp, moved by button and axis, pulled out on
// TearDown. Whoever opens it as a controller hands it over with `opened`.

#include <SDL.h>
#include <gtest/gtest.h>

struct VirtualPad {
    int device = -1;
    SDL_Joystick* joystick = nullptr;

    /// Starts SDL's controller code and plugs the pad in; its arrival is
    /// queued as an event for the caller's poll.
    testing::AssertionResult plug_in() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            return testing::AssertionFailure() << "SDL's controller code: " << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        if (device < 0) return testing::AssertionFailure() << "a virtual pad: " << SDL_GetError();
        return testing::AssertionSuccess();
    }

    void opened(SDL_GameController* controller) { joystick = SDL_GameControllerGetJoystick(controller); }

    /// Pulls the pad out (if still in) and stops SDL's controller code.
    void shut_down() {
        pull_out();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void pull_out() {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        device = -1;
        joystick = nullptr;
    }

    void set(SDL_GameControllerButton button, bool down) const {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
    void set(SDL_GameControllerAxis axis, int value) const {
        SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value));
    }
};

/// Brings SDL's pads up to date and hands every queued event to `handle`,
/// as the game's frame poll does.
template <class Handle>
void poll_events(Handle&& handle) {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
}
