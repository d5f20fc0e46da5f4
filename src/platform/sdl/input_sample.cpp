// The keyboard and window as the one sample each update is given.

#include "platform/sdl/sdl_state.h"

namespace {

int key_code(GameKey key) {
    switch (key) {
        case GameKey::w: return KEY_W;
        case GameKey::a: return KEY_A;
        case GameKey::s: return KEY_S;
        case GameKey::d: return KEY_D;
        case GameKey::space: return KEY_SPACE;
    }
    return 0;
}

}  // namespace

InputSample read_input_sample() {
    InputSample sample;
    for (GameKey key : game_keys) {
        if (sdl_backend::state().keys.is_down(key_code(key))) sample.held.add(key);
    }
    sample.screen = ScreenSize{GetScreenWidth(), GetScreenHeight()};
    return sample;
}
