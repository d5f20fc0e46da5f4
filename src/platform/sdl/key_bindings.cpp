#include "platform/sdl/key_bindings.h"

namespace sdl_backend {

namespace {

Uint16 sdl_modifiers(unsigned modifiers) {
    Uint16 mods = 0;
    if ((modifiers & modifier_alt) != 0) mods |= KMOD_ALT;
    if ((modifiers & modifier_ctrl) != 0) mods |= KMOD_CTRL;
    if ((modifiers & modifier_shift) != 0) mods |= KMOD_SHIFT;
    return mods;
}

// Each modifier asked for (either side's key) is held.
bool modifiers_held(Uint16 wanted, Uint16 now) {
    for (const Uint16 pair : {Uint16{KMOD_ALT}, Uint16{KMOD_CTRL}, Uint16{KMOD_SHIFT}}) {
        if ((wanted & pair) != 0 && (now & pair) == 0) return false;
    }
    return true;
}

}  // namespace

Bindings bindings_of(const std::array<KeyList, action_count>& keys) {
    Bindings bindings;
    for (std::size_t a = 0; a < action_count; ++a) {
        for (const std::string& name : keys[a]) {
            const KeyChord chord = split_key(name);
            const SDL_Scancode scancode = SDL_GetScancodeFromName(chord.key.c_str());
            if (scancode != SDL_SCANCODE_UNKNOWN)
                bindings[a].push_back({scancode, sdl_modifiers(chord.modifiers)});
        }
    }
    return bindings;
}

bool pressed(const Bindings& bindings, Action action, const SDL_Keysym& key) {
    for (const Binding& binding : bindings[static_cast<std::size_t>(action)]) {
        if (binding.scancode == key.scancode && modifiers_held(binding.modifiers, key.mod)) return true;
    }
    return false;
}

bool held(const Bindings& bindings, Action action, const KeyState& keys, Uint16 modifiers_now) {
    for (const Binding& binding : bindings[static_cast<std::size_t>(action)]) {
        if (keys.is_down(binding.scancode) && modifiers_held(binding.modifiers, modifiers_now)) return true;
    }
    return false;
}

}  // namespace sdl_backend
