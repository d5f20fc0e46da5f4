#pragma once
// The game pads, through SDL's game-controller interface: opened when
// plugged in (or found at start), closed when pulled out. Needs only SDL,
// so the tests drive it with SDL's virtual joysticks.

#include <SDL.h>

#include <vector>

#include "input/pad_keys.h"

namespace sdl_backend {

/// The controls of one pad, read now.
PadState read_pad(SDL_GameController* pad);

struct Gamepads {
    std::vector<SDL_GameController*> open;
    std::vector<SDL_GameControllerButton> fire_buttons{SDL_CONTROLLER_BUTTON_A};
    std::vector<SDL_GameControllerButton> pause_buttons{SDL_CONTROLLER_BUTTON_START};
    std::vector<SDL_GameControllerButton> rewind_buttons{SDL_CONTROLLER_BUTTON_BACK};
    int dead_zone = stick_dead_zone;

    /// Opens a pad on SDL_CONTROLLERDEVICEADDED and closes it on
    /// SDL_CONTROLLERDEVICEREMOVED; other events change nothing.
    void handle(const SDL_Event& event);
    /// The keys any open pad holds.
    KeySet held() const;
    /// True when `button` is one of the pause buttons.
    bool pauses(Uint8 button) const;
    /// True when `button` is one of the rewind buttons.
    bool rewinds(Uint8 button) const;
    /// True while any open pad holds a rewind button.
    bool rewind_held() const;
    void close_all();
};

}  // namespace sdl_backend
