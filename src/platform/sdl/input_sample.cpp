// The keyboard, the pads and the window as the one sample each update is
// given; the keyboard and the pads combine. Whatever keys the player bound,
// the game is given its own keys (W A S D, Space), so recordings never
// depend on the settings.

#include "platform/sdl/sdl_state.h"

namespace {

// The action whose keys stand for each of the game's keys.
constexpr Action action_of(GameKey key) {
    switch (key) {
        case GameKey::w: return Action::up;
        case GameKey::a: return Action::left;
        case GameKey::s: return Action::down;
        case GameKey::d: return Action::right;
        case GameKey::space: return Action::fire;
    }
    return Action::fire;
}

}  // namespace

InputSample read_input_sample() {
    const sdl_backend::State& s = sdl_backend::state();
    InputSample sample;
    const Uint16 modifiers = static_cast<Uint16>(SDL_GetModState());
    for (GameKey key : game_keys) {
        if (sdl_backend::held(s.bindings, action_of(key), s.keys, modifiers)) sample.held.add(key);
    }
    sample.held.bits = static_cast<std::uint8_t>(sample.held.bits | sdl_backend::state().pads.held().bits);
    sample.screen = ScreenSize{GetScreenWidth(), GetScreenHeight()};
    return sample;
}
