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

constexpr Uint16 modifier_pairs[] = {KMOD_ALT, KMOD_CTRL, KMOD_SHIFT};

// Each modifier asked for (either side's key) is held.
bool modifiers_held(Uint16 wanted, Uint16 now) {
    for (const Uint16 pair : modifier_pairs) {
        if ((wanted & pair) != 0 && (now & pair) == 0) return false;
    }
    return true;
}

// The modifier a modifier key is itself (its pair), else none.
Uint16 own_modifier(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return KMOD_ALT;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return KMOD_CTRL;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return KMOD_SHIFT;
        default: return 0;
    }
}

// Exactly the modifiers asked for are held (either side's key of each), so
// "Return" and "Alt+Return" are two keys. A modifier key bound on its own
// ("Left Ctrl") holds its own modifier while pressed; Num Lock, Caps Lock
// and the system key count for nothing.
bool modifiers_exactly(const Binding& binding, Uint16 now) {
    const Uint16 own = own_modifier(binding.scancode);
    for (const Uint16 pair : modifier_pairs) {
        if (pair == own) continue;
        if (((binding.modifiers & pair) != 0) != ((now & pair) != 0)) return false;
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
        if (binding.scancode == key.scancode && modifiers_exactly(binding, key.mod)) return true;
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
