// The keyboard and window as the one sample each update is given.

#include "platform/sdl/sdl_state.h"

InputSample read_input_sample() {
    InputSample sample;
    for (GameKey key : game_keys) {
        if (sdl_backend::state().keys.is_down(game_key_code(key))) sample.held.add(key);
    }
    sample.screen = ScreenSize{GetScreenWidth(), GetScreenHeight()};
    return sample;
}
