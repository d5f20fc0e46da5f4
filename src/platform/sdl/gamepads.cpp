/*
 * Keeps a list of open controllers in step with SDL's device events and answers what they hold.
 * Device events change the list; the held queries read each controller in it at the time of the
 * call and combine them, so several pads act as one. The pause and rewind button tests only
 * compare a button number with the configured lists and touch no device.
 */
#include "platform/sdl/gamepads.h"

#include <algorithm>
#include <cstdio>

namespace sdl_backend {

namespace {

bool button(SDL_GameController* pad, SDL_GameControllerButton which) {
    return SDL_GameControllerGetButton(pad, which) != 0;
}

std::int16_t axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
    return SDL_GameControllerGetAxis(pad, which);
}

void open_pad(Gamepads& pads, int device_index) {
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (pad == nullptr) {
        std::fprintf(stderr, "WARNING: PAD: a game pad could not be opened: %s\n", SDL_GetError());
        return;
    }
    // SDL reports pads present at start both at start and as added.
    if (std::find(pads.open.begin(), pads.open.end(), pad) == pads.open.end()) pads.open.push_back(pad);
}

// A removal for a pad that is not in the list, such as one that failed to open, changes nothing.
void close_pad(Gamepads& pads, SDL_JoystickID instance) {
    const auto gone = std::find_if(pads.open.begin(), pads.open.end(), [&](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance;
    });
    if (gone == pads.open.end()) return;
    SDL_GameControllerClose(*gone);
    // The entry has to go along with the closed pad, since held() and rewind_held() read every
    // pointer left in the list.
    pads.open.erase(gone);
}

}  // namespace

PadState read_pad(SDL_GameController* pad) {
    PadState state;
    state.dpad_up = button(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    state.dpad_down = button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    state.dpad_left = button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    state.dpad_right = button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    state.south = button(pad, SDL_CONTROLLER_BUTTON_A);
    state.left_x = axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    state.left_y = axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    state.right_trigger = axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    return state;
}

void Gamepads::handle(const SDL_Event& event) {
    // The field `which` is a device index when a pad is added but an instance id when it is
    // removed, hence the different lookups.
    if (event.type == SDL_CONTROLLERDEVICEADDED) open_pad(*this, event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) close_pad(*this, event.cdevice.which);
}

KeySet Gamepads::held() const {
    KeySet keys;
    for (SDL_GameController* pad : open) {
        PadState state = read_pad(pad);
        // Replaces the A button read by read_pad with the configured fire buttons: with only B in
        // the list, holding A leaves south false and holding B sets it.
        state.south = std::any_of(fire_buttons.begin(), fire_buttons.end(),
                                  [&](SDL_GameControllerButton which) { return button(pad, which); });
        // The bits are joined by OR, so a key counts as held if one pad holds it, and with no pads
        // the set stays empty.
        keys.bits = static_cast<std::uint8_t>(keys.bits | pad_keys(state, dead_zone).bits);
    }
    return keys;
}

bool Gamepads::pauses(Uint8 button) const {
    return std::find(pause_buttons.begin(), pause_buttons.end(),
                     static_cast<SDL_GameControllerButton>(button)) != pause_buttons.end();
}

bool Gamepads::rewinds(Uint8 button) const {
    return std::find(rewind_buttons.begin(), rewind_buttons.end(),
                     static_cast<SDL_GameControllerButton>(button)) != rewind_buttons.end();
}

bool Gamepads::rewind_held() const {
    return std::any_of(open.begin(), open.end(), [&](SDL_GameController* pad) {
        return std::any_of(rewind_buttons.begin(), rewind_buttons.end(),
                           [&](SDL_GameControllerButton which) { return button(pad, which); });
    });
}

void Gamepads::close_all() {
    for (SDL_GameController* pad : open) SDL_GameControllerClose(pad);
    // The closed pointers must not be read again; with the list empty, later queries find no pad.
    open.clear();
}

}  // namespace sdl_backend
