#pragma once
// The keys of every action as SDL scancodes with the modifiers they ask for.
// Internal to src/platform/sdl/.

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/sdl/key_state.h"
#include "settings/settings.h"

namespace sdl_backend {

struct Binding {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    Uint16 modifiers = 0;  ///< KMOD_ALT, KMOD_CTRL, KMOD_SHIFT: any of each pair
};

using Bindings = std::array<std::vector<Binding>, action_count>;

/// The bindings of the named keys; names SDL does not know are left out.
Bindings bindings_of(const std::array<KeyList, action_count>& keys);

/// True when `key`, just pressed, is one of `action`'s keys with exactly its
/// modifiers: a chord ("Alt+Return") is a key of its own.
bool pressed(const Bindings& bindings, Action action, const SDL_Keysym& key);

/// True while one of `action`'s keys is held, with its modifiers; other
/// modifiers held too change nothing (a modifier key bound to fire must not
/// stop the ship).
bool held(const Bindings& bindings, Action action, const KeyState& keys, Uint16 modifiers_now);

}  // namespace sdl_backend
