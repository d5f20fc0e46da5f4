// The keyboard, the pads and the window as the one sample each update is
// given; the keyboard and the pads combine.

#include "platform/sdl/sdl_state.h"

InputSample read_input_sample() {
    InputSample sample;
    for (GameKey key : game_keys) {
        if (sdl_backend::state().keys.is_down(game_key_code(key))) sample.held.add(key);
    }
    sample.held.bits = static_cast<std::uint8_t>(sample.held.bits | sdl_backend::state().pads.held().bits);
    sample.screen = ScreenSize{GetScreenWidth(), GetScreenHeight()};
    return sample;
}
